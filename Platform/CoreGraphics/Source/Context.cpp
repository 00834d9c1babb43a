/*
 * Draws lines, filled rectangles and clips into a bitmap through cairo, behind the CGContext
 * functions. The setters change fields of the context; cairo learns of the matrix, line width and
 * antialiasing in Begin and of the colour in SetSource. Cairo drawing therefore runs between Begin
 * and End, which also convert pixels for bitmaps that are not ARGB32. The clip is kept both in
 * cairo and in m_State, so saving and restoring must move the two stacks together.
 */
#include "Objects.h"
#include "StandIn/StandInReport.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace CGStandIn {

STANDIN_DEFINE_REPORT("CoreGraphics")

namespace {

cairo_matrix_t ToCairo(const CGAffineTransform& t)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return matrix;
}

// Expands the caller's pixels into opaque 32-bit words. Rows of m_Data are m_BytesPerRow apart and
// may have padding, while rows of m_Scratch are exactly m_Width words apart. A format other than
// kGrey8 is read as 16-bit 5-5-5, so ARGB32 contexts must not come here.
void ConvertIn(CGStandInContext* context)
{
    const size_t width = context->m_Width;
    for (size_t y = 0; y < context->m_Height; ++y)
    {
        const unsigned char* row = context->m_Data + y * context->m_BytesPerRow;
        uint32_t* out = context->m_Scratch.data() + y * width;
        if (context->m_Format == CGStandInContext::kGrey8)
        {
            for (size_t x = 0; x < width; ++x)
                out[x] = 0xFF000000u | (row[x] << 16) | (row[x] << 8) | row[x];
        }
        else
        {
            for (size_t x = 0; x < width; ++x)
            {
                uint16_t word;
                // Copying the two bytes avoids a misaligned 16-bit read, since a row may start at
                // an odd address.
                std::memcpy(&word, row + 2 * x, 2);
                const unsigned r = (word >> 10) & 31, g = (word >> 5) & 31, b = word & 31;
                // Repeating the top bits in the low ones spreads 0..31 over the whole of 0..255:
                // 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132.
                out[x] = 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) |
                         ((b << 3) | (b >> 2));
            }
        }
    }
}

// Writes the scratch pixels back in the caller's format and drops their alpha. Pixels that nothing
// was drawn on keep their grey or colour value, because both conversions undo those of ConvertIn.
void ConvertOut(CGStandInContext* context)
{
    const size_t width = context->m_Width;
    for (size_t y = 0; y < context->m_Height; ++y)
    {
        unsigned char* row = context->m_Data + y * context->m_BytesPerRow;
        const uint32_t* in = context->m_Scratch.data() + y * width;
        for (size_t x = 0; x < width; ++x)
        {
            const unsigned r = (in[x] >> 16) & 0xFF, g = (in[x] >> 8) & 0xFF, b = in[x] & 0xFF;
            // Green counts twice, so the sum is at most 1020 and the shift gives at most 255. An
            // untouched grey v gives 4v >> 2 = v.
            if (context->m_Format == CGStandInContext::kGrey8)
                row[x] = static_cast<unsigned char>((r + 2 * g + b) >> 2);
            else
            {
                // Keeps the top five bits of each channel, so 132 goes back to 16; bit 15 is
                // written as zero.
                const uint16_t word = static_cast<uint16_t>(((r << 7) & 0x7C00) | ((g << 2) & 0x3E0) | (b >> 3));
                std::memcpy(row + 2 * x, &word, 2);
            }
        }
    }
}

} // namespace

// Prepares cairo for one drawing operation, where inner maps the coordinates the caller will use
// into user space. Pair it with End, and build the path after it, because cairo transforms points
// when they are added.
void Begin(CGStandInContext* context, const CGAffineTransform& inner)
{
    if (context->m_Format != CGStandInContext::kARGB32)
        ConvertIn(context);
    // The pixels may have changed without cairo's knowledge, by ConvertIn or by the owner of the
    // bitmap, and cairo must not rely on anything it cached.
    cairo_surface_mark_dirty(context->m_Surface);
    // User space → the context's device space (y up) → cairo's device space (y down).
    const CGAffineTransform flip = CGAffineTransformMake(1, 0, 0, -1, 0, static_cast<CGFloat>(context->m_Height));
    // The first argument of a concat applies first, so the order is inner, CTM, flip. With a
    // height of 100 and the other two as identity, the point (10, 20) lands at (10, 80).
    const CGAffineTransform full =
        CGAffineTransformConcat(CGAffineTransformConcat(inner, context->m_State.m_CTM), flip);
    const cairo_matrix_t matrix = ToCairo(full);
    cairo_set_matrix(context->m_Cairo, &matrix);
    cairo_set_antialias(context->m_Cairo, context->m_State.m_Antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // The width is in user units; cairo scales it by the matrix in force when it strokes.
    cairo_set_line_width(context->m_Cairo, context->m_State.m_LineWidth);
}

// The flush comes first because cairo may still hold back drawing that ConvertOut has to read.
// Without this call, a converted bitmap would lose the drawing when the next Begin refills the
// scratch pixels.
void End(CGStandInContext* context)
{
    cairo_surface_flush(context->m_Surface);
    if (context->m_Format != CGStandInContext::kARGB32)
        ConvertOut(context);
}

// Scales the colour's own alpha by the context's: 0.5 under a context alpha of 0.5 paints at 0.25.
// The colour goes in unpremultiplied, as cairo expects.
void SetSource(CGStandInContext* context, const CGFloat color[4])
{
    cairo_set_source_rgba(context->m_Cairo, color[0], color[1], color[2], color[3] * context->m_State.m_Alpha);
}

} // namespace CGStandIn

// The cairo_t holds its own reference to its surface, so the second call gives up only the
// context's reference.
CGStandInContext::~CGStandInContext()
{
    if (m_Cairo)
        cairo_destroy(m_Cairo);
    if (m_Surface)
        cairo_surface_destroy(m_Surface);
    CGColorSpaceRelease(m_Space);
}

extern "C" {

CGContextRef CGContextRetain(CGContextRef context)
{
    if (context)
        CFRetain(context);
    return context;
}

void CGContextRelease(CGContextRef context)
{
    if (context)
        CFRelease(context);
}

// The context's kind, looked up by name by code that needs it: 2 window, 4 bitmap, 0 for null.
int CGContextGetType(CGContextRef context)
{
    return context ? context->m_Type : 0;
}

// The path and the text matrix lie outside m_State, so they are not saved.
void CGContextSaveGState(CGContextRef context)
{
    if (!context)
        return;
    context->m_Saved.push_back(context->m_State);
    cairo_save(context->m_Cairo);
}

void CGContextRestoreGState(CGContextRef context)
{
    if (!context)
        return;
    // Must be checked before cairo is called: an unmatched cairo_restore puts the cairo_t into a
    // lasting error state in which it no longer draws.
    if (context->m_Saved.empty())
    {
        CGStandIn::Report("CGContextRestoreGState without a saved state");
        return;
    }
    context->m_State = context->m_Saved.back();
    context->m_Saved.pop_back();
    cairo_restore(context->m_Cairo);
}

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty)
{
    // The new step applies before the existing CTM, so it is measured in current user units;
    // scaling and rotating work the same way.
    if (context)
        context->m_State.m_CTM = CGAffineTransformTranslate(context->m_State.m_CTM, tx, ty);
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy)
{
    if (context)
        context->m_State.m_CTM = CGAffineTransformScale(context->m_State.m_CTM, sx, sy);
}

void CGContextRotateCTM(CGContextRef context, CGFloat angle)
{
    if (context)
        context->m_State.m_CTM = CGAffineTransformRotate(context->m_State.m_CTM, angle);
}

void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform)
{
    if (context)
        context->m_State.m_CTM = CGAffineTransformConcat(transform, context->m_State.m_CTM);
}

CGAffineTransform CGContextGetCTM(CGContextRef context)
{
    return context ? context->m_State.m_CTM : CGAffineTransformIdentity;
}

void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform matrix)
{
    if (context)
        context->m_TextMatrix = matrix;
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef context)
{
    return context ? context->m_TextMatrix : CGAffineTransformIdentity;
}

// The position is the translation part of the text matrix, so CGContextSetTextMatrix replaces it
// too.
void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y)
{
    if (!context)
        return;
    context->m_TextMatrix.tx = x;
    context->m_TextMatrix.ty = y;
}

CGPoint CGContextGetTextPosition(CGContextRef context)
{
    return context ? CGPointMake(context->m_TextMatrix.tx, context->m_TextMatrix.ty) : CGPointMake(0, 0);
}

// Stored as given; the context's alpha is multiplied in only when drawing, so a later
// CGContextSetAlpha still affects this colour.
void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (!context)
        return;
    const CGFloat color[4] = {red, green, blue, alpha};
    std::memcpy(context->m_State.m_Stroke, color, sizeof(color));
}

void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    if (!context)
        return;
    const CGFloat color[4] = {red, green, blue, alpha};
    std::memcpy(context->m_State.m_Fill, color, sizeof(color));
}

void CGContextSetAlpha(CGContextRef context, CGFloat alpha)
{
    if (context)
        context->m_State.m_Alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
}

void CGContextSetLineWidth(CGContextRef context, CGFloat width)
{
    if (context)
        context->m_State.m_LineWidth = width;
}

void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias)
{
    if (context)
        context->m_State.m_Antialias = shouldAntialias;
}

void CGContextBeginPath(CGContextRef context)
{
    if (context)
        context->m_Path.clear();
}

void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y)
{
    if (context)
        context->m_Path.push_back({true, CGPointMake(x, y)});
}

void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y)
{
    if (!context)
        return;
    // Refusing a line on an empty list keeps the rule that a path starts with a move.
    if (context->m_Path.empty())
    {
        CGStandIn::Report("CGContextAddLineToPoint without a current point");
        return;
    }
    context->m_Path.push_back({false, CGPointMake(x, y)});
}

// The path's points are taken in the user space current when it is stroked.
void CGContextStrokePath(CGContextRef context)
{
    if (!context)
        return;
    CGStandIn::Begin(context);
    cairo_t* cr = context->m_Cairo;
    // Drops whatever path cairo still holds, so that only the recorded elements are stroked.
    cairo_new_path(cr);
    for (const CGStandInContext::PathElement& element : context->m_Path)
    {
        if (element.m_Move)
            cairo_move_to(cr, element.m_Point.x, element.m_Point.y);
        else
            cairo_line_to(cr, element.m_Point.x, element.m_Point.y);
    }
    CGStandIn::SetSource(context, context->m_State.m_Stroke);
    cairo_stroke(cr);
    CGStandIn::End(context);
    // Stroking uses up the path, so a second stroke without new points draws nothing.
    context->m_Path.clear();
}

// Replaces any path under construction and leaves an empty one behind.
void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points, size_t count)
{
    if (!context || !points)
        return;
    CGContextBeginPath(context);
    // Takes points in pairs and ignores an odd last one: five points give two segments. Writing i
    // + 1 < count rather than i < count - 1 keeps a count of zero from wrapping round.
    for (size_t i = 0; i + 1 < count; i += 2)
    {
        CGContextMoveToPoint(context, points[i].x, points[i].y);
        CGContextAddLineToPoint(context, points[i + 1].x, points[i + 1].y);
    }
    CGContextStrokePath(context);
}

namespace {

// Begins an operation on the rectangle as the current path.
void BeginRectangle(CGContextRef context, CGRect rect)
{
    rect = CGRectStandardize(rect);
    CGStandIn::Begin(context);
    cairo_new_path(context->m_Cairo);
    cairo_rectangle(context->m_Cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

} // namespace

// Uses cairo's path only, so a path being built in m_Path survives.
void CGContextFillRect(CGContextRef context, CGRect rect)
{
    if (!context)
        return;
    BeginRectangle(context, rect);
    cairo_t* cr = context->m_Cairo;
    CGStandIn::SetSource(context, context->m_State.m_Fill);
    cairo_fill(cr);
    CGStandIn::End(context);
}

void CGContextClipToRect(CGContextRef context, CGRect rect)
{
    if (!context)
        return;
    rect = CGRectStandardize(rect);
    BeginRectangle(context, rect);
    // Narrows cairo's existing clip, which can grow again only through CGContextRestoreGState.
    cairo_clip(context->m_Cairo);
    CGStandIn::End(context);
    // This copy of the clip is in the y-up device space, without the flip of Begin. It is a
    // bounding box, so under a rotation it is larger than the area cairo really clips to.
    const CGRect device = CGRectApplyAffineTransform(rect, context->m_State.m_CTM);
    const CGRect clip = CGRectIntersection(context->m_State.m_DeviceClip, device);
    // An empty clip is stored as a finite rectangle, and later intersections keep it empty.
    context->m_State.m_DeviceClip = CGRectIsNull(clip) ? CGRectZero : clip;
}

// The answer is in the user space of the moment: a device clip 100 wide reads as 50 after scaling
// by 2.
CGRect CGContextGetClipBoundingBox(CGContextRef context)
{
    if (!context)
        return CGRectZero;
    return CGRectApplyAffineTransform(context->m_State.m_DeviceClip,
                                      CGAffineTransformInvert(context->m_State.m_CTM));
}

} // extern "C"
