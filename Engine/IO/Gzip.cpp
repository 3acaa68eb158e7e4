/*
 * Packs bytes into gzip form and unpacks them again through zlib, keeping no state between calls.
 * Compression finishes in one step into a buffer sized for the worst case, while decompression
 * grows its result chunk by chunk up to a cap. Compress throws on failure; Decompress returns
 * false with a reason.
 */
#include "Engine/IO/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace engine {

namespace {
// 15 is zlib's largest window; adding 16 selects the gzip header and trailer instead of zlib's
// own.
constexpr int GzipWindowBits = 15 + 16;
}

std::string Gzip::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip: could not start the compressor");
    }
    std::string out;
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: compression did not finish");
    return out;
}

bool Gzip::Decompress(std::string_view bytes, std::string& out, std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        error = "gzip: could not start the decompressor";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string result;
    char buffer[64 * 1024];
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END) {
            error = std::string("gzip: ") + (stream.msg ? stream.msg : "not a complete gzip stream");
            inflateEnd(&stream);
            return false;
        }
        result.append(buffer, sizeof buffer - stream.avail_out);
        if (result.size() > MaxDecompressedBytes) {
            error = "gzip: content too large";
            inflateEnd(&stream);
            return false;
        }
        // Input used up with output room to spare means inflate has nothing more to give. If the
        // buffer came back exactly full, output may still be pending, so the loop runs again.
        if (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            error = "gzip: the stream ends early";
            inflateEnd(&stream);
            return false;
        }
    }
    bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (trailing) {
        error = "gzip: bytes after the end of the stream";
        return false;
    }
    // Assigned only after every check has passed, so a failed call leaves the caller's string as
    // it was.
    out = std::move(result);
    return true;
}

}  // namespace engine
