#include "movie/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <QtGlobal>

namespace lex {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->escape, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Warnings are counted by libjpeg itself; nothing is printed.
    if (level < 0)
        ++info->err->num_warnings;
}

enum class Outcome { Done, Failed, TooLarge, Damaged };

// What one run of libjpeg reads or fills; it lives in the caller's frame, so
// nothing that libjpeg's longjmp skips over owns memory or changes after setjmp.
struct Job {
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::int64_t mostPixels = 0;
    QImage* image = nullptr;  // null: read the header only
    QSize picture;            // from the header
    char message[JMSG_LENGTH_MAX] = {};
};

// Only trivially destructible locals live here: a longjmp out of libjpeg
// lands in this frame and must find nothing to clean up but libjpeg's own state.
Outcome runLibjpeg(Job& job)
{
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
    if (setjmp(manager.escape)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(job.message, sizeof job.message, "%s", manager.message);
        return Outcome::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, job.data, static_cast<unsigned long>(job.dataSize));
    jpeg_read_header(&info, TRUE);
    job.picture = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (!job.image) {
        jpeg_destroy_decompress(&info);
        return Outcome::Done;
    }
    if (std::int64_t(info.image_width) * info.image_height > job.mostPixels) {
        jpeg_destroy_decompress(&info);
        return Outcome::TooLarge;
    }
    // libjpeg-turbo writes straight into the layout Qt draws fastest.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info.out_color_space = JCS_EXT_BGRX;
#else
    info.out_color_space = JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(&info);
    *job.image =
        QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (job.image->isNull()) {
        jpeg_destroy_decompress(&info);
        return Outcome::TooLarge;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = job.image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const bool damaged = manager.base.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    return damaged ? Outcome::Damaged : Outcome::Done;
}

}  // namespace

QImage decodeJpeg(std::span<const std::uint8_t> data, std::string* error, std::int64_t mostPixels)
{
    QImage image;
    Job job;
    job.data = data.data();
    job.dataSize = data.size();
    job.mostPixels = mostPixels;
    job.image = &image;
    const Outcome outcome = runLibjpeg(job);
    if (outcome == Outcome::Done)
        return image;
    if (error) {
        if (outcome == Outcome::Failed)
            *error = std::string("the picture does not decode: ") + job.message;
        else if (outcome == Outcome::TooLarge)
            *error = "the picture is too large (" + std::to_string(job.picture.width()) + " x "
                + std::to_string(job.picture.height()) + " pixels)";
        else
            *error = "the picture's data is damaged or truncated";
    }
    return {};
}

QSize jpegSize(std::span<const std::uint8_t> data, std::string* error)
{
    Job job;
    job.data = data.data();
    job.dataSize = data.size();
    if (runLibjpeg(job) == Outcome::Done)
        return job.picture;
    if (error)
        *error = std::string("the picture does not decode: ") + job.message;
    return {};
}

}  // namespace lex
