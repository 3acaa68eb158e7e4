/*
 * Turns PNG and JPEG bytes into RGBA8 images, and images into PNG bytes or files. Both decoders
 * work in the same order: check the signature, learn the size, hold it against the caller's pixel
 * limit, then decode. PNG input goes through one PngReader per call, which libpng's callbacks find
 * again through the pointer registered with them. JPEG input gets its size from a small marker
 * walk, because SDL2_image creates the surface as part of decoding. Decode failures come back as a
 * reason in the result, while encoding and saving log theirs.
 */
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

// Divides instead of multiplying so that a huge width times height cannot wrap around and pass.
// With a limit of 100 and a height of 30, widths up to 3 pass and 4 is refused. The zero tests
// come first, which also keeps the division away from zero.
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
    // Starts behind the two-byte start-of-image marker that LooksLikeJpeg has checked.
    std::size_t pos = 2;
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF) return std::nullopt;
        std::uint8_t marker = bytes[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        // These markers stand alone with no length field, so reading one would take the next
        // marker's bytes for a length.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        // The big-endian length counts its own two bytes but not the marker. Bytes 00 10 give 16,
        // so the next marker is 18 bytes after this one. A length under 2 is malformed.
        std::size_t length = (std::size_t{bytes[pos + 2]} << 8) | bytes[pos + 3];
        if (length < 2 || pos + 2 + length > bytes.size()) return std::nullopt;
        // C4, C8 and CC lie inside the frame marker range but do not start a frame: C4 holds
        // Huffman tables, C8 is reserved and CC sets arithmetic coding conditions.
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Two length bytes, one precision byte and two bytes each for height and width make 7,
            // the least that covers frame[4].
            if (length < 7) return std::nullopt;
            const std::uint8_t* frame = bytes.data() + pos + 4;
            // The segment stores height before width, so the later pair fills the first member.
            return JpegSize{(std::size_t{frame[3]} << 8) | frame[4], (std::size_t{frame[1]} << 8) | frame[2]};
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

// The classic libpng reader: every colour type and depth to RGBA8, all
// passes of an interlaced image, the file's gamma applied. libpng reports
// errors by longjmp, so nothing with a destructor lives inside Read's frame
// between setjmp and the end of the read.
class PngReader {
public:
    explicit PngReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    // Runs on success and failure alike, so Read can return at any stage without releasing the
    // libpng structs itself. The info struct may still be null if its creation failed.
    ~PngReader() {
        if (_png) png_destroy_read_struct(&_png, _info ? &_info : nullptr, nullptr);
    }

    ImageDecodeResult Read(std::size_t maxPixels) {
        _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (_png) _info = png_create_info_struct(_png);
        if (!_png || !_info) return ImageDecodeResult::Fail("PNG decoder could not start");
        if (!ReadHeader(maxPixels)) return ImageDecodeResult::Fail(_error);
        _image = Image(static_cast<int>(_width), static_cast<int>(_height));
        _rows.resize(_height);
        // The row pointers lead into the pixel buffer of _image, so the image must stay in place
        // until ReadPixels is done; it is moved out only afterwards.
        for (png_uint_32 y = 0; y < _height; ++y) _rows[y] = _image.Bytes() + std::size_t{y} * _width * 4;
        if (!ReadPixels()) return ImageDecodeResult::Fail("bad PNG data: " + _error);
        return {std::move(_image), {}};
    }

private:
    // libpng requires that an error handler does not return. The message is stored first, then
    // control jumps to the setjmp of whichever of ReadHeader or ReadPixels is running.
    static void OnError(png_structp png, png_const_charp message) {
        auto* self = static_cast<PngReader*>(png_get_error_ptr(png));
        self->_error = message ? message : "unknown error";
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
    static void OnRead(png_structp png, png_bytep out, png_size_t count) {
        auto* self = static_cast<PngReader*>(png_get_io_ptr(png));
        // _offset never passes the end of the data, so the subtraction cannot wrap. With 10 bytes,
        // an offset of 8 and a request for 4, only 2 remain and the read fails.
        if (count > self->_bytes.size() - self->_offset) png_error(png, "the data ends early");
        std::memcpy(out, self->_bytes.data() + self->_offset, count);
        self->_offset += count;
    }

    bool ReadHeader(std::size_t maxPixels) {
        if (setjmp(png_jmpbuf(_png))) {
            _error = "bad PNG header: " + _error;
            return false;
        }
        png_set_read_fn(_png, this, OnRead);
        png_read_info(_png, _info);
        _width = png_get_image_width(_png, _info);
        _height = png_get_image_height(_png, _info);
        if (TooLarge(_width, _height, maxPixels)) {
            _error = SizeError(_width, _height, maxPixels);
            return false;
        }
        int colorType = png_get_color_type(_png, _info);
        int depth = png_get_bit_depth(_png, _info);
        // The conversions down to png_set_filler bring each colour type to four 8-bit channels.
        // Palette and low-depth grey are widened, transparency entries become alpha, and grey
        // becomes RGB.
        if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(_png);
        if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(_png);
        if (png_get_valid(_png, _info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(_png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(_png);
        // The file's gAMA chunk says how its samples were encoded; the screen is sRGB.
        double fileGamma = 0;
        if (png_get_gAMA(_png, _info, &fileGamma)) png_set_gamma(_png, PNG_DEFAULT_sRGB, fileGamma);
        if (depth == 16) png_set_scale_16(_png);
        // Adds an opaque alpha byte where the pixels have no alpha channel; existing alpha is
        // kept.
        png_set_filler(_png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(_png);
        // Makes the info struct describe the converted rows, so it has to follow all the png_set
        // calls and precede the row size check.
        png_read_update_info(_png, _info);
        // Read spaces its row pointers width * 4 bytes apart, so a longer row would run into the
        // next one. A width of 3 must give 12 bytes.
        if (png_get_rowbytes(_png, _info) != std::size_t{_width} * 4) {
            _error = "bad PNG header: unexpected row size";
            return false;
        }
        return true;
    }

    bool ReadPixels() {
        // Needs its own jump target, because the one set in ReadHeader ended when that function
        // returned.
        if (setjmp(png_jmpbuf(_png))) return false;
        png_read_image(_png, _rows.data());
        // Reads on to the end chunk, so a file damaged after its pixels is refused too.
        png_read_end(_png, nullptr);
        return true;
    }

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    png_structp _png = nullptr;
    png_infop _info = nullptr;
    png_uint_32 _width = 0;
    png_uint_32 _height = 0;
    Image _image;
    std::vector<png_bytep> _rows;
    std::string _error;
};

}  // namespace

bool PngCodec::LooksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof(PngSignature) && std::memcmp(bytes.data(), PngSignature, sizeof(PngSignature)) == 0;
}

bool PngCodec::LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    // The third byte begins the next marker, which is where ReadJpegSize starts.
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
    // With no buffer this call only works out the size; the second call writes the bytes. The row
    // stride of 0 means tightly packed rows.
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
    PngReader reader(bytes);
    return reader.Read(maxPixels);
}

ImageDecodeResult PngCodec::DecodeJpeg(std::span<const std::uint8_t> bytes, std::size_t maxPixels) {
    if (!LooksLikeJpeg(bytes)) return ImageDecodeResult::Fail("not JPEG data");
    auto size = ReadJpegSize(bytes);
    if (!size) return ImageDecodeResult::Fail("bad JPEG header: no frame size");
    if (TooLarge(size->width, size->height, maxPixels)) {
        return ImageDecodeResult::Fail(SizeError(size->width, size->height, maxPixels));
    }
    // Initialised on the first JPEG decode and kept, so a failure then holds for the rest of the
    // run.
    static const bool initialised = (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
    if (!initialised) return ImageDecodeResult::Fail(std::string("JPEG support unavailable: ") + IMG_GetError());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL2_image, which closes it even when loading fails.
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
    // The temporary file sits beside the target, so the rename stays within one directory.
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered data out so that a write error shows in the test below. The enclosing
        // block then closes the file before it is renamed.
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
        // Reuses `error`, so the rename's message has to be logged before this call.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
