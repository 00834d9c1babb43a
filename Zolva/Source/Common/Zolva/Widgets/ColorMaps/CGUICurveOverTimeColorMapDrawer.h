#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/System/CPreciseCPUWatch.h"
#include "Zolva/DataModel/Controls/ICurveViewer.h"
#include "Zolva/Widgets/ColorMaps/CColorMapSettings.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <vector>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of a curve-over-time colour map: the recent history of a curve as a scrolling colour map. At every
// tick the curve is sampled across its x axis into one new line of cells (a column with the newest at the right
// edge, or with orientation 1 a row with the newest at the bottom edge), coloured by an HSV gradient from the low
// colour (curve position 0) to the high colour (position 1); a line takes the duration to cross the widget.
//
// The cells live in a ring bitmap of one pixel per cell: time cells along the time direction (the drawer's
// length there times the sample rate) and value cells along the other (the same from the pixels, or one per
// visible step of a stepped x axis). The write index is the ring's newest line; drawing stretches the two parts of
// the ring over the drawer, so no pixel is ever moved. How many lines are due comes from the elapsed time of a
// stopwatch, not from the number of ticks: missed ticks and a slow refresh keep the speed, and the lines skipped
// since the last tick are filled by interpolating each cell between its previous and its new sample. After a gap
// of more than one crossing only the lines still visible (one ring) are written.
//
// Cells per axis are held to kMaxCellsPerAxis; a drawer asked for more reports it once to its message log. The
// viewer is not owned and must outlive the drawer. GUI thread only (ticks come from the skin model's timer
// provider on that thread); takes no lock. Ticks allocate only when the grid's extent changes.
//
// The colours, sample rate and anti-alias flag are the shared colour-map settings (CColorMapSettings): a colour
// change leaves the lines already drawn in their colours, a sample rate change takes effect at the next grid check,
// the anti-alias flag is stored and reported only.
class CGUICurveOverTimeColorMapDrawer : public Graphics::C2DGraphicsBase, public CColorMapSettings
{
public:
    enum EOrientation
    {
        Horizontal = 0, // time runs to the right; any value but Vertical
        Vertical = 1    // time runs downwards
    };

    // The most cells along either direction of the map.
    static const int kMaxCellsPerAxis = 4096;

    explicit CGUICurveOverTimeColorMapDrawer(Controls::ICurveViewer& viewer);
    ~CGUICurveOverTimeColorMapDrawer() override;

    CGUICurveOverTimeColorMapDrawer(const CGUICurveOverTimeColorMapDrawer&) = delete;
    CGUICurveOverTimeColorMapDrawer& operator=(const CGUICurveOverTimeColorMapDrawer&) = delete;

    // Grid check, then the ring's two parts stretched over the drawer; nothing before the first tick.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // EOrientation. A different value is stored, the map reset and the whole drawer redrawn.
    void SetOrientation(int orientation);
    // Milliseconds for one line to cross the map; 0 or less stops the map. A different value is stored, the map
    // reset and the whole drawer redrawn.
    void SetDuration(int milliseconds);
    // Pausing freezes the image; resuming blanks it, restarts the time and redraws.
    void SetPaused(bool paused);
    bool IsPaused() const { return !m_Running; }

    int GetDuration() const { return m_Duration; }

    // (zoom of the viewer's x axis - 1) x width and (zoom of its y axis - 1) x height, whatever the orientation.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Notified on a size change and on a zoom change of the viewer.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsEvent; }

    // Restarts the time and blanks the map: no line written yet.
    void Reset();
    // Brings the grid to the drawer's size, sample rate and x-axis steps: the bitmap and the history take a new
    // extent when it changed, and a new grid resets the map.
    void CheckGrid();
    // The refresh: while running, a grid check, then, when the grid has at least 2 x 2 cells and the duration is
    // positive, an advance and a redraw of the whole drawer.
    void Tick();
    // Writes the lines due since the last advance (none while the grid is below 2 x 2 cells or the duration is not
    // positive). Done by Tick after its grid check.
    void Advance();

    // The cells in use: width and height (time cells x value cells, or value cells x time cells with orientation
    // 1).
    Core::C2DSize GetGrid() const { return m_Grid; }
    // The ring's newest line; -1 before the first advance.
    int GetWriteIndex() const { return m_WriteIndex; }
    const Graphics::CDIBBitmap& GetBitmap() const { return m_Bitmap; }
    // The opaque colour (0xFFRRGGBB) of a cell of the ring bitmap, 0 for a blank cell or one outside it.
    uint32_t GetCell(int x, int y) const;

    // Where the clamping of an oversized grid is reported (not owned; null: nowhere).
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }
    Controls::ICurveViewer& GetViewer() const { return m_Viewer; }

protected:
    // The clock of the map: restarted at every reset; tests give their own.
    virtual void RestartStopwatch();
    // Milliseconds since the last RestartStopwatch.
    virtual double GetElapsedMilliseconds() const;

private:
    bool IsVerticalMap() const { return GetOrientation() == Vertical; }
    int GetTimeCells() const;
    int GetValueCells() const;
    int ClampCells(int cells);
    // Writes the colour of a position as an opaque pixel into cell i of line (a ring index).
    void WriteCell(int line, int i, int valueCells, double position);
    // Samples the curve into the newest history slot and writes the line.
    void WriteNewLine(int line, int valueCells);
    // Fills ring line (j mod timeCells) with the cells' samples interpolated at t.
    void WriteInterpolatedLine(int line, int valueCells, double t);

    Controls::ICurveViewer& m_Viewer;
    Core::CEventProvider m_ExtraPixelsEvent;
    int m_Duration;
    bool m_Running;
    System::CPreciseCPUWatch m_Stopwatch;
    double m_ConsumedTime;
    int m_WriteIndex;
    Graphics::CDIBBitmap m_Bitmap;
    // The bitmap's extent as last asked for (the bitmap stays empty when that size gives no pixels).
    Core::C2DSize m_BitmapExtent;
    Core::C2DSize m_Grid;
    int m_HistoryBuffer;
    // The last two samples of each value cell; m_HistoryBuffer indexes the newest.
    std::vector<double> m_History[2];
    Core::IMessageLog* m_pMessageLog;
    bool m_ClampReported;
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
