#pragma once

#include <nlohmann/json.hpp>

#include "Engine/Assets/Asset.h"

namespace engine {

// A JSON content file: an object template (".template"), or data read by
// whoever asked for it (".json", and ".asset" files of no registered type).
class JsonAsset : public Asset {
public:
    explicit JsonAsset(nlohmann::json data) : _data(std::move(data)) {}
    const nlohmann::json& Data() const { return _data; }

private:
    nlohmann::json _data;
};

class TemplateAsset : public JsonAsset {
public:
    using JsonAsset::JsonAsset;
};

// Any other file: its bytes as they are.
class BytesAsset : public Asset {
public:
    explicit BytesAsset(std::string bytes) : _bytes(std::move(bytes)) {}
    const std::string& Bytes() const { return _bytes; }

private:
    std::string _bytes;
};

}  // namespace engine
