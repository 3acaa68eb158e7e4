/* Encodes a 16-bit PCM WAV file as Ogg Vorbis with the system's libvorbisenc.
 * Built and run by tools/make_sounds.py; usage: wav_to_ogg in.wav out.ogg */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vorbis/vorbisenc.h>

/* The top byte is widened before its shift, since shifting a promoted int by 24 could reach the
   sign bit. Bytes 44 AC 00 00 give 0xAC44, or 44100. */
static uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
static uint16_t le16(const unsigned char* p) { return (uint16_t)(p[0] | p[1] << 8); }

/* With flush set, even a partly filled page is written; otherwise a page comes out only once
   libogg deems it full enough, and the rest waits in the stream. */
static void write_pages(ogg_stream_state* stream, FILE* out, int flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        fwrite(page.header, 1, (size_t)page.header_len, out);
        fwrite(page.body, 1, (size_t)page.body_len, out);
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s in.wav out.ogg\n", argv[0]);
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 1;
    }
    fseek(in, 0, SEEK_END);
    long size = ftell(in);
    fseek(in, 0, SEEK_SET);
    unsigned char* wav = malloc((size_t)size);
    if (!wav || fread(wav, 1, (size_t)size, in) != (size_t)size || size < 12 || memcmp(wav, "RIFF", 4) != 0) {
        fprintf(stderr, "%s: not a WAV file\n", argv[1]);
        return 1;
    }
    fclose(in);

    int channels = 0, rate = 0, bits = 0;
    const unsigned char* data = NULL;
    uint32_t dataBytes = 0;
    /* Chunks start after the 12-byte RIFF header, each with a four-byte id and a four-byte size.
       The loop needs those 8 bytes to be present before it reads them. */
    for (long at = 12; at + 8 <= size;) {
        uint32_t chunk = le32(wav + at + 4);
        if (memcmp(wav + at, "fmt ", 4) == 0 && chunk >= 16) {
            channels = le16(wav + at + 10);
            rate = (int)le32(wav + at + 12);
            bits = le16(wav + at + 22);
        } else if (memcmp(wav + at, "data", 4) == 0) {
            data = wav + at + 8;
            /* A declared size beyond the end of the file is cut to what is there: 1000 declared
               with 600 left gives 600. */
            dataBytes = chunk <= (uint32_t)(size - at - 8) ? chunk : (uint32_t)(size - at - 8);
        }
        /* Chunks are padded to even length, so a 5-byte body advances 8 + 5 + 1 = 14. */
        at += 8 + chunk + (chunk & 1);
    }
    if (!data || bits != 16 || channels < 1 || rate <= 0) {
        fprintf(stderr, "%s: needs 16-bit PCM\n", argv[1]);
        return 1;
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_packet packet, header, commentHeader, codeHeader;

    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) {
        fprintf(stderr, "encoder refused %d channels at %d Hz\n", channels, rate);
        return 1;
    }
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "teatime tools/wav_to_ogg");
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 0x7ea7);  /* a fixed serial: the same input gives the same file */

    FILE* out = fopen(argv[2], "wb");
    if (!out) {
        perror(argv[2]);
        return 1;
    }
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    /* Flushing here makes the audio start on a fresh page, as Vorbis in Ogg requires. */
    write_pages(&stream, out, 1);

    /* A frame holds one 16-bit sample per channel: 1000 bytes of stereo make 250 frames. A
       trailing partial frame is dropped. */
    const long frames = (long)(dataBytes / (uint32_t)(2 * channels));
    const long chunkFrames = 1024;
    /* The <= allows one last pass with count 0, which signals the end. 2500 frames run as 1024,
       1024, 452 and 0; empty data goes straight to the end signal. */
    for (long done = 0; done <= frames;) {
        long count = frames - done < chunkFrames ? frames - done : chunkFrames;
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);  /* end of stream */
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, (int)count);
            for (long i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    /* Interleaved input is split into one float array per channel. In stereo,
                       frame 10 of channel 1 is sample 21, at byte 42; dividing by 32768 maps it
                       into -1.0 up to just under 1.0. */
                    const unsigned char* s = data + ((done + i) * channels + c) * 2;
                    buffer[c][i] = (int16_t)le16(s) / 32768.0f;
                }
            }
            vorbis_analysis_wrote(&dsp, (int)count);
        }
        /* One write may complete no block or several, so everything ready is drained before more
           input is given. */
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            /* No packet is taken here because the bitrate calls below hand them out. */
            vorbis_analysis(&block, NULL);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                write_pages(&stream, out, 0);
            }
        }
        if (count == 0) {
            break;
        }
        done += count;
    }
    write_pages(&stream, out, 1);
    fclose(out);

    /* Teardown runs opposite to setup: the block goes before the dsp state it belongs to, and the
       info that state refers to goes last. */
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    free(wav);
    return 0;
}
