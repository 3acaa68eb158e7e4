#pragma once

#include <memory>
#include <string>

#include "Backend/BackendServer.h"
#include "Engine/Online/BackendClient.h"
#include "Engine/Online/PlatformGameServices.h"

// The online services of one run: the phone platform's stand-in under the
// data folder, the backend client, and, unless a backend address was given,
// the backend itself on a free loopback port with its database in the data
// folder. A part that cannot start is logged and the game plays on without it.
class OnlineServices {
public:
    static constexpr const char* BackendConfigAddress = "Online/Backend.json";
    static constexpr const char* AvatarFolder = "Online/Avatars";

    OnlineServices() = default;
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    void Start(const std::string& backendUrl);
    backend::BackendServer* Server() { return _server.get(); }

private:
    std::unique_ptr<engine::PlatformGameServices> _platform;
    std::unique_ptr<backend::BackendServer> _server;
    std::unique_ptr<engine::BackendClient> _client;
};
