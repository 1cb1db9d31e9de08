/*
 * Converts 16-bit samples to an Ogg Vorbis stream and back, wholly in memory. Encoding passes the
 * samples through libvorbis in chunks, and the packets that come out are gathered into Ogg pages
 * and appended to the result. Decoding lets libvorbisfile pull bytes through callbacks that
 * imitate a file over a byte span. Calls share no state of their own.
 */
#include "assets/sounds/vorbis_stream.h"

#include <algorithm>
#include <cstring>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace sound {
namespace {

// The page points into buffers of the ogg stream that later calls reuse, so header and body are
// copied at once.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The stream being read by libvorbisfile.
struct Cursor {
    std::span<const std::uint8_t> bytes;
    // Stays within 0..bytes.size(); Read and Seek both keep to this, so the subtraction in Read
    // cannot wrap.
    size_t at = 0;
};

// Follows fread: returns whole items, not bytes, fewer near the end and 0 at the end. With 10
// bytes left, a request for 4096 items of size 1 gives 10. A size of 0 must not reach the
// division.
size_t Read(void* into, size_t size, size_t count, void* source) {
    auto* c = static_cast<Cursor*>(source);
    const size_t n = std::min(size * count, c->bytes.size() - c->at);
    std::memcpy(into, c->bytes.data() + c->at, n);
    c->at += n;
    return size ? n / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* c = static_cast<Cursor*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(c->at) : static_cast<ogg_int64_t>(c->bytes.size());
    const ogg_int64_t to = base + offset;
    // The position just past the last byte is allowed, as libvorbisfile seeks to the end to learn
    // the length. A refused seek leaves the cursor where it was.
    if (to < 0 || to > static_cast<ogg_int64_t>(c->bytes.size())) return -1;
    c->at = static_cast<size_t>(to);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Cursor*>(source)->at); }

}  // namespace

std::vector<std::uint8_t> EncodeVorbis(std::span<const std::int16_t> interleaved, int channels, int frequency, float quality,
                                       int serial) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, frequency, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentHeader, codeHeader;
    // A Vorbis stream must open with these three packets in this order, ahead of any audio.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);  // audio starts on a fresh page

    // Samples that do not fill a whole frame are dropped: 7 stereo samples make 3 frames.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    constexpr size_t kChunk = 4096;
    // The loop needs a last pass with n = 0 to tell the encoder that the input is over. 10000
    // frames go in as 4096, 4096, 1808 and 0; empty input goes straight to the 0.
    for (size_t start = 0;; start += kChunk) {
        const size_t n = start < frames ? std::min(kChunk, frames - start) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // libvorbis takes one float array per channel, so the frames are split up. Dividing by
            // 32768 maps -32768 to -1 and 32767 to just under 1.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = static_cast<float>(interleaved[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)]) / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0: the end of the input
        // One chunk may complete several blocks or none, so the encoder is drained after each
        // write.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Torn down in reverse: the block and the dsp state refer to the info, which therefore goes
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::optional<DecodedPcm> DecodeVorbis(std::span<const std::uint8_t> stream, std::string& error) {
    Cursor cursor{stream};
    OggVorbis_File file;
    // No close callback: the cursor is a local and does not own the bytes, which the caller must
    // keep alive during the call.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    // When opening fails the library has already released its own state, so ov_clear is not called
    // on this path.
    if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    DecodedPcm pcm{info->channels, static_cast<int>(info->rate), {}};
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    // Frames times channels gives samples. The total is negative when the length is unknown, and
    // then the vector simply grows as needed.
    if (total > 0) pcm.interleaved.reserve(static_cast<size_t>(total) * static_cast<size_t>(pcm.channels));
    std::int16_t chunk[4096];
    for (;;) {
        int section = 0;
        // Asks for little-endian, 2-byte, signed samples. The result counts bytes, hence the
        // halving below: 4096 bytes are 2048 samples. A call may return less than the buffer
        // holds, so only 0 means the end.
        const long got = ov_read(&file, reinterpret_cast<char*>(chunk), sizeof chunk, 0, 2, 1, &section);
        if (got == 0) break;
        // A gap or bad packet rejects the whole clip; the samples decoded so far are thrown away.
        if (got < 0) {
            error = "damaged Ogg Vorbis stream";
            ov_clear(&file);
            return std::nullopt;
        }
        pcm.interleaved.insert(pcm.interleaved.end(), chunk, chunk + got / 2);
    }
    ov_clear(&file);
    return pcm;
}

}  // namespace sound
