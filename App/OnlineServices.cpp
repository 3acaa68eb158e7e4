/*
 * Brings up the online parts in the order they depend on one another and takes them down again.
 * Start loads the platform services first, because the backend's configuration takes their signing
 * key, then the backend if no address was given, and last the client, which is pointed at
 * whichever address resulted. The engine must already exist when Start runs.
 */
#include "App/OnlineServices.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/online/OnlineSettings.h"

OnlineServices::~OnlineServices() {
    // Unbinds only what is still bound to this object, so that another instance's binding
    // survives, and drops the client before its server stops.
    if (engine::BackendClient::Current() == _client.get()) engine::BackendClient::Bind(nullptr);
    if (engine::PlatformGameServices::Current() == _platform.get()) engine::PlatformGameServices::Bind(nullptr);
    _client.reset();
    if (_server) _server->Stop();
}

void OnlineServices::Start(const std::string& backendUrl) {
    const std::string& data = engine::Application::PersistentDataPath();
    const std::string content = engine::Engine::Current().ContentRoot();
    std::string error;
    _platform = std::make_unique<engine::PlatformGameServices>(data + "/PlatformServices");
    if (_platform->Load(error)) {
        engine::PlatformGameServices::Bind(_platform.get());
    } else {
        engine::Log::Error("The phone platform's game services cannot start: " + error);
        _platform.reset();
    }
    std::string url = backendUrl;
    if (url.empty()) {
        backend::BackendConfig config;
        std::string text;
        if (!engine::FileSystem::ReadAll(content + "/" + BackendConfigAddress, text, error) ||
            !backend::BackendConfig::Parse(text, config, error)) {
            engine::Log::Error(std::string("The backend cannot start: ") + BackendConfigAddress + ": " + error);
        } else {
            if (_platform) config.platformKey = _platform->SigningKey();
            config.avatarFolder = content + "/" + AvatarFolder;
            _server = std::make_unique<backend::BackendServer>(config);
            if (!engine::FileSystem::CreateDirectories(data + "/Backend", error) ||
                !_server->Start(data + "/Backend/backend.db", 0, error)) {
                engine::Log::Error("The backend cannot start: " + error);
                _server.reset();
            } else {
                // The server was started on port 0, for which the system picks a free port, so
                // only the running server knows its address.
                url = _server->Url();
            }
        }
    }
    // The client is made and bound even when no address resulted; no base URL is then set on it
    // here.
    _client = std::make_unique<engine::BackendClient>();
    _client->SetTitleId(OnlineSettings::Get().TitleId);
    _client->SetTimeoutSeconds(OnlineSettings::Get().RequestTimeoutSeconds);
    if (!url.empty() && !_client->SetBaseUrl(url, error)) {
        engine::Log::Error("The backend address cannot be used: " + error);
    }
    engine::BackendClient::Bind(_client.get());
    if (_platform) _platform->SetAvatarBaseUrl(_client->BaseUrl());
}
