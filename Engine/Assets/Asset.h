#pragma once

#include <string>

namespace engine {

// Anything the asset loader hands out: templates, textures, clips, data.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Address() const { return _address; }
    void SetAddress(std::string address) { _address = std::move(address); }

private:
    std::string _address;
};

}  // namespace engine
