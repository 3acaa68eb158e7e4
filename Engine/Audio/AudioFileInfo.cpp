/*
 * Finds the kind, rate, channels and length of a sound from its container headers alone. Read
 * picks the parser by the leading tags; ReadWav walks the chunks, while ReadOgg takes the format
 * from the first page and the length from the last one. The byte readers do no bounds checks, so
 * each parser compares offsets with the size before it calls them.
 */
#include "Engine/Audio/AudioFileInfo.h"

#include <cstring>

namespace engine {

namespace {

// Needs at + 4 <= b.size(). The bytes are widened to unsigned before shifting, as a byte of 0x80
// or more shifted by 24 would not fit a signed int.
std::uint32_t Le32(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Le16(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint64_t Le64(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint64_t>(Le32(b, at)) | static_cast<std::uint64_t>(Le32(b, at + 4)) << 32;
}

// Checks the range itself, so a tag that would run past the end is simply no match.
bool Tag(std::span<const std::uint8_t> b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

constexpr std::uint16_t wavePcm = 1;
constexpr std::uint16_t waveFloat = 3;
constexpr std::uint16_t waveExtensible = 0xFFFE;
constexpr size_t oggPageHeader = 27;

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    if (Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE")) {
        return ReadWav(bytes, error);
    }
    if (Tag(bytes, 0, "OggS")) {
        return ReadOgg(bytes, error);
    }
    error = "not a WAV or Ogg file";
    return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadWav(std::span<const std::uint8_t> bytes, std::string& error) {
    AudioFileInfo info;
    int blockAlign = 0;
    std::optional<std::uint64_t> dataBytes;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE". Each has a 4-byte tag and a
    // 4-byte size before its body.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = Le32(bytes, at + 4);
        size_t body = at + 8;
        size_t available = bytes.size() - body;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || available < 16) {
                error = "WAV format chunk is too short";
                return std::nullopt;
            }
            std::uint16_t code = Le16(bytes, body);
            if (code != wavePcm && code != waveFloat && code != waveExtensible) {
                error = "WAV samples are compressed (format " + std::to_string(code) + ")";
                return std::nullopt;
            }
            info.channels = Le16(bytes, body + 2);
            info.frequency = static_cast<int>(Le32(bytes, body + 4));
            blockAlign = Le16(bytes, body + 12);
        } else if (Tag(bytes, at, "data")) {
            // A truncated file plays what it holds.
            dataBytes = std::min<std::uint64_t>(size, available);
        }
        // Nothing can follow a chunk that claims more than is left, and stepping by its size would
        // leave the buffer.
        if (size > available) {
            break;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 20
        // + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    // Checked after the walk, so the order of the format and data chunks does not matter. A rate
    // too big for int has turned negative and fails here, and blockAlign must not be zero for the
    // division below.
    if (info.channels <= 0 || info.frequency <= 0 || info.frequency > 384000 || blockAlign <= 0) {
        error = "WAV has no usable format chunk";
        return std::nullopt;
    }
    if (!dataBytes) {
        error = "WAV has no data chunk";
        return std::nullopt;
    }
    info.format = AudioFormat::Wav;
    // blockAlign is the size of one sample for all channels: 176400 bytes at 4 per frame are 44100
    // frames. A partial last frame is dropped.
    info.frames = *dataBytes / static_cast<std::uint64_t>(blockAlign);
    return info;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadOgg(std::span<const std::uint8_t> bytes, std::string& error) {
    // The first page carries the Vorbis identification header in its first packet.
    if (bytes.size() < oggPageHeader) {
        error = "Ogg page is cut short";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table, one byte each, that sits between the page
    // header and the packet. With one segment the packet starts at 28.
    size_t segments = bytes[26];
    size_t packet = oggPageHeader + segments;
    // The 16 bytes cover all that is read below: the rate ends at packet + 15.
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || !Tag(bytes, packet + 1, "vorbis")) {
        error = "Ogg stream is not Vorbis";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = AudioFormat::OggVorbis;
    info.channels = bytes[packet + 11];
    info.frequency = static_cast<int>(Le32(bytes, packet + 12));
    if (info.channels <= 0 || info.frequency <= 0 || info.frequency > 384000) {
        error = "Vorbis header has no usable rate or channels";
        return std::nullopt;
    }
    std::uint32_t serial = Le32(bytes, 14);
    // The length is the granule position (samples per channel) of the stream's last page.
    for (size_t at = bytes.size() - oggPageHeader + 1; at-- > 0;) {
        // The search runs backwards from the last place a whole page header fits, so the reads at
        // +6 and +14 stay in range. Matching the serial passes over pages of other streams in the
        // same file.
        if (Tag(bytes, at, "OggS") && Le32(bytes, at + 14) == serial) {
            std::uint64_t granule = Le64(bytes, at + 6);
            if (granule == ~std::uint64_t{0}) {
                continue;  // a page on which no packet ends
            }
            info.frames = granule;
            return info;
        }
    }
    error = "Ogg stream has no last page";
    return std::nullopt;
}

}  // namespace engine
