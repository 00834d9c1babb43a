#pragma once

// Reads the pictures that the host driver and the editor tests save.

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZolvaTest {

// A PNG file's pixels as 0xAARRGGBB, row by row; empty when it cannot be read.
inline std::vector<uint32_t> ReadPixels(const std::string& path, int* width, int* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA; // little-endian 0xAARRGGBB
    std::vector<uint32_t> pixels(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    *width = int(image.width);
    *height = int(image.height);
    return pixels;
}

} // namespace ZolvaTest
