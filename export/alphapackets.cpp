/*
 * Codes alpha planes into packet records in a file, then reads those records back in the same
 * order and hangs each on a packet of the picture. The calls run open, encode for each frame,
 * finishEncoding, attachTo for each picture packet, then checkAllAttached. Both passes use the one
 * file position of fd_, which finishEncoding rewinds, so they cannot be mixed. The counts of
 * written and attached packets, with the timestamps in each record, show whether the passes agree.
 */
#include "export/alphapackets.h"

#include "core/io/wholefile.h"
#include "export/mediawriter.h"
#include "export/soundreader.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/intreadwrite.h>
}

namespace rollvane {

namespace {
struct AlphaText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::AlphaPackets)
};

// Each packet in the file: this header, then its bytes.
struct RecordHeader {
    // Written and read back as raw memory by the same object, so the layout only has to agree with
    // itself. The header takes 24 bytes, so a packet of 1000 bytes fills 1024 in the file.
    int64_t pts;
    int64_t dts;
    int32_t size;
    int32_t flags;
};

// Matroska's BlockAddID for data that goes to the codec with the block: for VP9, the
// alpha plane.
constexpr uint64_t AlphaBlockAddId = 1;
constexpr int BlockAddIdBytes = 8;

QString CannotKeep(int error) {
    return AlphaText::tr("the alpha plane cannot be kept beside the output: %1")
        .arg(qt_error_string(error));
}

QString Mismatch(const QString& what) {
    return AlphaText::tr("the two passes do not match: %1").arg(what);
}
} // namespace

// Works at any stage: the libav free functions accept null, which is what finishEncoding leaves
// behind for the encoder and the chroma buffer.
AlphaPackets::~AlphaPackets() {
    avcodec_free_context(&encoder_);
    av_packet_free(&packet_);
    av_buffer_unref(&neutralChroma_);
    if (fd_ >= 0)
        ::close(fd_);
}

Result AlphaPackets::open(int fd, ExportFormat format, QSize size, FrameRate rate) {
    // Stored before anything can fail, so the destructor closes the file even when open does not
    // succeed.
    fd_ = fd;
    if (!(packet_ = av_packet_alloc()))
        return Result::Failure(AlphaText::tr("out of memory for the alpha plane's encoder"));
    // The options FFmpeg's libvpx encoder gives its second encoder: the picture's own.
    return OpenVideoEncoder(encoder_, format, AV_PIX_FMT_YUV420P, size, rate,
                            ExportFields::Progressive, ContainerWantsGlobalHeaders(format));
}

Result AlphaPackets::encode(AVFrame* frame, int index) {
    // The chroma planes FFmpeg's libvpx encoder gives its alpha plane's encoder: 128.
    const int chromaStride = (frame->width + 1) / 2;
    // Both halves round up for odd sizes: a 5x3 frame has chroma planes of 3x2, 6 bytes each.
    const int chromaBytes = chromaStride * ((frame->height + 1) / 2);
    // Made once, at the size of the first frame, and shared by both chroma planes of every later
    // one, so all frames must have the same size.
    if (!neutralChroma_) {
        if (!(neutralChroma_ = av_buffer_alloc(std::size_t(chromaBytes))))
            return Result::Failure(AlphaText::tr("out of memory for the alpha plane"));
        std::memset(neutralChroma_->data, 128, std::size_t(chromaBytes));
    }
    // The alpha plane (a gray8 frame) as the luma of a frame without colour, sharing its
    // memory.
    AVFrame* plane = av_frame_alloc();
    bool made = plane && av_frame_ref(plane, frame) >= 0;
    // The chroma reference goes in the first free slot after the alpha plane's own buffers. It
    // keeps the chroma memory alive for as long as the encoder holds the frame.
    int slot = 0;
    while (made && slot < AV_NUM_DATA_POINTERS && plane->buf[slot])
        ++slot;
    made = made && slot < AV_NUM_DATA_POINTERS &&
           (plane->buf[slot] = av_buffer_ref(neutralChroma_)) != nullptr;
    // One exit for every failure above; av_frame_free also accepts the null of a failed
    // allocation.
    if (!made) {
        av_frame_free(&plane);
        return Result::Failure(AlphaText::tr("out of memory for the alpha plane"));
    }
    plane->format = AV_PIX_FMT_YUV420P;
    plane->data[1] = plane->data[2] = neutralChroma_->data;
    plane->linesize[1] = plane->linesize[2] = chromaStride;
    // The frame number is the timestamp, which attachTo later compares with that of the picture's
    // packet.
    plane->pts = index;
    plane->color_primaries = encoder_->color_primaries;
    plane->color_trc = encoder_->color_trc;
    plane->colorspace = encoder_->colorspace;
    plane->color_range = encoder_->color_range;
    const int rc = avcodec_send_frame(encoder_, plane);
    // The encoder took its own reference, so this one is released whether or not sending worked.
    av_frame_free(&plane);
    if (rc < 0)
        return Result::Failure(AlphaText::tr("encoding the alpha plane of frame %1 failed: %2")
                                   .arg(index)
                                   .arg(AvError(rc)));
    return drain();
}

Result AlphaPackets::drain() {
    for (;;) {
        const int rc = avcodec_receive_packet(encoder_, packet_);
        // EAGAIN means the encoder wants more frames, EOF that it is flushed. One frame may thus
        // yield no record, or several.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return {};
        if (rc < 0)
            return Result::Failure(
                AlphaText::tr("encoding the alpha plane failed: %1").arg(AvError(rc)));
        const RecordHeader header{packet_->pts, packet_->dts, packet_->size, packet_->flags};
        record_.resize(sizeof header + std::size_t(packet_->size));
        std::memcpy(record_.data(), &header, sizeof header);
        std::memcpy(record_.data() + sizeof header, packet_->data, std::size_t(packet_->size));
        av_packet_unref(packet_);
        if (const int error = WriteAll(fd_, reinterpret_cast<const char*>(record_.data()),
                                       qint64(record_.size())))
            return Result::Failure(CannotKeep(error));
        ++written_;
    }
}

Result AlphaPackets::finishEncoding() {
    // A null frame starts the flush. The drain after it must collect the delayed packets before
    // the encoder is freed.
    const int rc = avcodec_send_frame(encoder_, nullptr);
    if (rc < 0 && rc != AVERROR_EOF)
        return Result::Failure(
            AlphaText::tr("encoding the alpha plane failed at the end: %1").arg(AvError(rc)));
    if (Result drained = drain(); !drained)
        return drained;
    // Its memory goes before the picture's encoder takes its own.
    avcodec_free_context(&encoder_);
    av_buffer_unref(&neutralChroma_);
    record_.clear();
    record_.shrink_to_fit();
    if (::lseek(fd_, 0, SEEK_SET) != 0)
        return Result::Failure(CannotKeep(errno));
    return {};
}

// Reading nothing sets atEnd and is no failure here, since only the caller knows whether a record
// may end there; a partial read does fail.
Result AlphaPackets::read(void* into, std::size_t size, bool& atEnd) {
    qint64 got = 0;
    if (const int error = ReadAll(fd_, static_cast<char*>(into), qint64(size), got))
        return Result::Failure(
            AlphaText::tr("the alpha plane cannot be read back: %1").arg(qt_error_string(error)));
    atEnd = got == 0;
    if (got != 0 && got != qint64(size))
        return Result::Failure(
            AlphaText::tr("the alpha plane cannot be read back: its file ends early"));
    return {};
}

Result AlphaPackets::attachTo(AVPacket* picture) {
    RecordHeader header{};
    bool atEnd = false;
    if (Result got = read(&header, sizeof header, atEnd); !got)
        return got;
    if (atEnd)
        return Result::Failure(Mismatch(
            AlphaText::tr("the picture has more packets than the alpha plane's %1").arg(written_)));
    if (header.pts != picture->pts || header.dts != picture->dts)
        return Result::Failure(
            Mismatch(AlphaText::tr("packet %1 of the picture is of frame %2, the alpha "
                                   "plane's of frame %3")
                         .arg(attached_)
                         .arg(picture->pts)
                         .arg(header.pts)));
    // The upper bound leaves room for the 8 bytes of the ID without overflowing 32 bits.
    if (header.size <= 0 || header.size > INT32_MAX - BlockAddIdBytes)
        return Result::Failure(
            AlphaText::tr("the alpha plane cannot be read back: a packet of %1 bytes")
                .arg(header.size));
    uint8_t* side = av_packet_new_side_data(picture, AV_PKT_DATA_MATROSKA_BLOCKADDITIONAL,
                                            std::size_t(header.size) + BlockAddIdBytes);
    if (!side)
        return Result::Failure(AlphaText::tr("out of memory for the alpha plane"));
    // Written big-endian, as this side data requires: seven zero bytes, then 1.
    AV_WB64(side, AlphaBlockAddId);
    if (Result got = read(side + BlockAddIdBytes, std::size_t(header.size), atEnd); !got)
        return got;
    if (atEnd)
        return Result::Failure(
            AlphaText::tr("the alpha plane cannot be read back: its file ends early"));
    ++attached_;
    return {};
}

Result AlphaPackets::checkAllAttached() {
    // attachTo notices when the alpha plane runs out first; this notices leftovers, such as 100
    // written and 98 attached.
    if (attached_ != written_)
        return Result::Failure(
            Mismatch(AlphaText::tr("the alpha plane has %1 packets, the picture %2")
                         .arg(written_)
                         .arg(attached_)));
    return {};
}

} // namespace rollvane
