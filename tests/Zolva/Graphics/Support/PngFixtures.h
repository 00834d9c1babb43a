#pragma once

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace GraphicsTest {

// Writes a PNG file from rows of samples in the given colour type and bit depth (16-bit samples big-endian as
// libpng expects), with an optional palette and transparency chunk. False on failure.
inline bool WritePng(const std::string& path, int width, int height, int colorType, int bitDepth,
                     const std::vector<unsigned char>& samples, const std::vector<png_color>& palette = {},
                     const std::vector<unsigned char>& transparency = {}, int interlace = PNG_INTERLACE_NONE)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, bitDepth, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!transparency.empty())
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    png_write_info(png, info);
    const size_t rowBytes = samples.size() / height;
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            png_write_row(png, samples.data() + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Writes a PNG file of width x height black pixels (1-bit grey) row by row: many pixels in a small file.
inline bool WriteBlankPng(const std::string& path, int width, int height)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> row(static_cast<size_t>(width + 7) / 8, 0);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Appends v big-endian.
inline void AppendBigEndian32(std::string& out, uint32_t v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

// Appends a PNG chunk of the type with the data and its checksum.
inline void AppendPngChunk(std::string& out, const char* type, const std::string& data)
{
    AppendBigEndian32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    AppendBigEndian32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                       static_cast<uInt>(typed.size()))));
}

// The signature and IHDR of an 8-bit grey picture without interlace.
inline std::string GreyPngHeader(int width, int height)
{
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    AppendBigEndian32(header, static_cast<uint32_t>(width));
    AppendBigEndian32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x00\x00\x00\x00", 5);
    AppendPngChunk(file, "IHDR", header);
    return file;
}

// The rows of width x height grey pixels of the value, each after its filter byte 0.
inline std::string GreyRows(int width, int height, unsigned char value)
{
    std::string rows;
    for (int y = 0; y < height; ++y)
        rows += std::string(1, '\0') + std::string(static_cast<size_t>(width), static_cast<char>(value));
    return rows;
}

// Writes a PNG file of width x height grey pixels (at most 65,535 bytes of rows) whose image data stream holds
// emptyBlocks empty stored blocks (5 bytes each, no pixel) before the rows: a stream that stalls. False on failure.
inline bool WriteStalledPng(const std::string& path, int width, int height, unsigned char value, size_t emptyBlocks)
{
    const std::string rows = GreyRows(width, height, value);
    if (rows.size() > 65535)
        return false;
    std::string data("\x78\x01", 2);
    for (size_t i = 0; i < emptyBlocks; ++i)
        data += std::string("\x00\x00\x00\xFF\xFF", 5);
    const uint16_t length = static_cast<uint16_t>(rows.size());
    data += '\x01';
    data += char(length & 0xFF);
    data += char(length >> 8);
    data += char(~length & 0xFF);
    data += char((~length >> 8) & 0xFF);
    data += rows;
    AppendBigEndian32(data, static_cast<uint32_t>(adler32(1, reinterpret_cast<const Bytef*>(rows.data()),
                                                          static_cast<uInt>(rows.size()))));
    std::string file = GreyPngHeader(width, height);
    AppendPngChunk(file, "IDAT", data);
    AppendPngChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out << file;
    return static_cast<bool>(out.flush());
}

// Writes a PNG file of width x height grey pixels of the value whose one image data stream carries, after the rows,
// extraZeros bytes more of compressed zeros (4 GiB take about 4 MB): the stream is made once per MiB of zeros and
// repeated (each piece starts from an emptied window, so it does not depend on what came before), with the stream's
// true checksum at its end. IDAT chunks of at most 1 MiB. False on failure.
inline bool WriteRunawayPng(const std::string& path, int width, int height, unsigned char value,
                            unsigned long long extraZeros)
{
    const std::string rows = GreyRows(width, height, value);
    const unsigned long long kPiece = 1 << 20;
    const std::string zeros(kPiece, '\0');
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK)
        return false;
    std::vector<unsigned char> out(kPiece * 2);
    // Deflates the text with the flush and gives what came out.
    const auto deflateSome = [&](const std::string& text, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(text.size());
        std::string produced;
        do
        {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            produced.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        return produced;
    };
    std::string data = deflateSome(rows, Z_FULL_FLUSH);
    const std::string piece = deflateSome(zeros, Z_FULL_FLUSH);
    std::string end = deflateSome("", Z_FINISH);
    deflateEnd(&stream);
    // The checksum of the rows and of every zero, in place of the one of the rows and one piece.
    uLong adler = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uInt>(rows.size()));
    const uLong pieceAdler = adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(kPiece));
    const unsigned long long pieces = extraZeros / kPiece;
    for (unsigned long long i = 0; i < pieces; ++i)
        adler = adler32_combine(adler, pieceAdler, static_cast<z_off_t>(kPiece));
    if (end.size() < 4)
        return false;
    end.resize(end.size() - 4);
    AppendBigEndian32(end, static_cast<uint32_t>(adler));

    std::ofstream stream_out(path, std::ios::binary);
    stream_out << GreyPngHeader(width, height);
    std::string pending = data;
    const auto flushChunks = [&](bool all) {
        while (pending.size() >= kPiece || (all && !pending.empty()))
        {
            const size_t size = std::min<size_t>(pending.size(), kPiece);
            std::string idat;
            AppendPngChunk(idat, "IDAT", pending.substr(0, size));
            stream_out << idat;
            pending.erase(0, size);
        }
    };
    for (unsigned long long i = 0; i < pieces; ++i)
    {
        pending += piece;
        flushChunks(false);
    }
    pending += end;
    flushChunks(true);
    std::string tail;
    AppendPngChunk(tail, "IEND", "");
    stream_out << tail;
    return static_cast<bool>(stream_out.flush());
}

} // namespace GraphicsTest
