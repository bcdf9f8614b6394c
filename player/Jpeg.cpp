/*
 * Decodes a JPEG held in memory into a 32-bit QImage through libjpeg, or returns a null image and,
 * if asked, a reason. A fatal libjpeg error jumps back into the decoding function instead of
 * ending the program, while warnings are counted and turn the result into a failure at the end.
 */
#include "player/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace lex {

namespace {

struct ErrorManager {
    // Must stay the first member: onError casts libjpeg's pointer to it back to the whole
    // ErrorManager.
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

}  // namespace

QImage decodeJpeg(std::span<const std::uint8_t> data, std::string* error)
{
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
    QImage image;
    // Set before jpeg_create_decompress, which can itself fail; info starts zeroed, so destroying
    // it is valid even then.
    if (setjmp(manager.escape)) {
        jpeg_destroy_decompress(&info);
        if (error)
            *error = std::string("the picture does not decode: ") + manager.message;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBX;  // libjpeg-turbo writes straight into a 32-bit image
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGBX8888);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        if (error)
            *error = "the picture is too large";
        return {};
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    long warnings = manager.base.num_warnings;
    jpeg_destroy_decompress(&info);
    // Truncated data is only a warning to libjpeg, which fills in what is missing, so every row
    // may have been delivered by now.
    if (warnings > 0) {
        if (error)
            *error = "the picture's data is damaged or truncated";
        return {};
    }
    return image;
}

}  // namespace lex
