#include "Engine/Rendering/PngCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool TooLarge(std::size_t width, std::size_t height, std::size_t maxPixels) {
    return width == 0 || height == 0 || width > maxPixels / height;
}

std::string SizeError(std::size_t width, std::size_t height, std::size_t maxPixels) {
    return "image of " + std::to_string(width) + "x" + std::to_string(height) + " is empty or over the limit of " +
           std::to_string(maxPixels) + " pixels";
}

struct JpegSize {
    std::size_t width = 0, height = 0;
};

// Walks the JPEG markers up to the first start-of-frame, which states the size.
std::optional<JpegSize> ReadJpegSize(std::span<const std::uint8_t> bytes) {
    std::size_t pos = 2;
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF) return std::nullopt;
        std::uint8_t marker = bytes[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        std::size_t length = (std::size_t{bytes[pos + 2]} << 8) | bytes[pos + 3];
        if (length < 2 || pos + 2 + length > bytes.size()) return std::nullopt;
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 7) return std::nullopt;
            const std::uint8_t* frame = bytes.data() + pos + 4;
            return JpegSize{(std::size_t{frame[3]} << 8) | frame[4], (std::size_t{frame[1]} << 8) | frame[2]};
        }
        pos += 2 + length;
    }
    return std::nullopt;
}


}  // namespace

bool PngCodec::LooksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof(PngSignature) && std::memcmp(bytes.data(), PngSignature, sizeof(PngSignature)) == 0;
}

bool PngCodec::LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<std::uint8_t> PngCodec::Encode(const Image& image) {
    if (image.Empty()) {
        Log::Error("PNG encode: the image is empty");
        return {};
    }
    png_image info;
    std::memset(&info, 0, sizeof(info));
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.Width());
    info.height = static_cast<png_uint_32>(image.Height());
    info.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.Bytes(), 0, nullptr)) {
        Log::Error(std::string("PNG encode failed: ") + info.message);
        png_image_free(&info);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, image.Bytes(), 0, nullptr)) {
        Log::Error(std::string("PNG encode failed: ") + info.message);
        png_image_free(&info);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

ImageDecodeResult PngCodec::Decode(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    if (!LooksLikePng(bytes)) return ImageDecodeResult::Fail("not PNG data");
    png_image info;
    std::memset(&info, 0, sizeof(info));
    info.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&info, bytes.data(), bytes.size())) {
        std::string reason = std::string("bad PNG header: ") + info.message;
        png_image_free(&info);
        return ImageDecodeResult::Fail(reason);
    }
    if (TooLarge(info.width, info.height, maxPixels)) {
        std::string reason = SizeError(info.width, info.height, maxPixels);
        png_image_free(&info);
        return ImageDecodeResult::Fail(reason);
    }
    info.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(info.width), static_cast<int>(info.height));
    if (!png_image_finish_read(&info, nullptr, image.Bytes(), 0, nullptr)) {
        std::string reason = std::string("bad PNG data: ") + info.message;
        png_image_free(&info);
        return ImageDecodeResult::Fail(reason);
    }
    return {std::move(image), {}};
}

ImageDecodeResult PngCodec::DecodeJpeg(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    if (!LooksLikeJpeg(bytes)) return ImageDecodeResult::Fail("not JPEG data");
    auto size = ReadJpegSize(bytes);
    if (!size) return ImageDecodeResult::Fail("bad JPEG header: no frame size");
    if (TooLarge(size->width, size->height, maxPixels)) {
        return ImageDecodeResult::Fail(SizeError(size->width, size->height, maxPixels));
    }
    static const bool initialised = (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
    if (!initialised) return ImageDecodeResult::Fail(std::string("JPEG support unavailable: ") + IMG_GetError());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, "JPG") : nullptr;
    if (!surface) return ImageDecodeResult::Fail(std::string("bad JPEG data: ") + IMG_GetError());
    Image image = Image::FromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.Empty()) return ImageDecodeResult::Fail("JPEG conversion to RGBA failed");
    return {std::move(image), {}};
}

ImageDecodeResult PngCodec::DecodeAny(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    if (LooksLikePng(bytes)) return Decode(bytes, maxPixels);
    if (LooksLikeJpeg(bytes)) return DecodeJpeg(bytes, maxPixels);
    return ImageDecodeResult::Fail("neither PNG nor JPEG data");
}

bool PngCodec::Save(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) return false;
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            Log::Error("PNG save: cannot write " + temporary);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("PNG save: cannot rename " + temporary + " to " + path + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
