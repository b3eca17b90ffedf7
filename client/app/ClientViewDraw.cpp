// Painting of the view (background, side panel, button-bar strip), control colours, palettes and
// printing.
#include <algorithm>
#include <cstring>

#include "client/app/ClientView.h"
#include "client/widgets/DrawUtilities.h"
#include "client/model/BoardCoordinates.h"
#include "client/model/DiagramPrinter.h"
#include "client/model/PaletteSwitch.h"
#include "client/resources/ClientIds.h"

namespace {

// Indexes into m_bitmaps and m_palettes, which BlitPiece reads side by side; kPanelTop's palette
// is also the one RealizeOwnPalette realizes for the whole view.
enum Piece { kPanelTop = 0, kPanelMiddle = 1, kPanelBottom = 2, kBarTile = 3, kBarLeft = 4 };

// Calls lay for each piece of area that none of covers[0..count) overlaps.
template <class Lay>
void ForEachUncovered(const CRect& area, const CRect* covers, int count, const Lay& lay) {
  // Empty areas end the recursion here, so the zero-height or zero-width bands that cutting leaves
  // produce no calls to lay.
  if (area.IsRectEmpty()) return;
  CRect common;
  if (count == 0) {
    lay(area);
  } else if (!common.IntersectRect(&area, &covers[0])) {
    ForEachUncovered(area, covers + 1, count - 1, lay);
  } else {
    // The area is cut around the overlap into full-width bands above and below it and two bands
    // beside it within its rows; each band is then checked only against the later covers, since
    // none can touch the one just cut out. Example: area (0,0,100,100) and cover (20,30,60,70)
    // give (0,0,100,30), (0,70,100,100), (0,30,20,70) and (60,30,100,70).
    const CRect pieces[] = {CRect(area.left, area.top, area.right, common.top),
                            CRect(area.left, common.bottom, area.right, area.bottom),
                            CRect(area.left, common.top, common.left, common.bottom),
                            CRect(common.right, common.top, area.right, common.bottom)};
    for (const CRect& piece : pieces) ForEachUncovered(piece, covers + 1, count - 1, lay);
  }
}

}  // namespace

// One memory context is shared by every piece of a paint, so a piece's bitmap is selected into it
// only when it differs from the last one, and palettes is handed each piece's palette before the
// copy.
struct CClientView::PiecePainter {
  explicit PiecePainter(CDC& dc) : target(dc), palettes(&dc) { source.CreateCompatibleDC(&dc); }
  // Puts back the object source held before the first Hold; when no piece was ever held, nothing
  // was selected and nothing is restored.
  ~PiecePainter() {
    if (held != nullptr) source.SelectObject(old);
  }
  PiecePainter(const PiecePainter&) = delete;
  PiecePainter& operator=(const PiecePainter&) = delete;
  // Selects bitmap into the source context, unless it is there already.
  void Hold(CBitmap* bitmap) {
    if (bitmap == held) return;
    CBitmap* previous = source.SelectObject(bitmap);
    // Only the first selection returns the context's own object; later ones return pieces selected
    // here.
    if (held == nullptr) old = previous;
    held = bitmap;
  }

  CDC& target;
  CDC source;
  CPaletteSwitch palettes;
  CBitmap* held{nullptr};  // the piece selected into source
  CBitmap* old{nullptr};   // what source held before the first piece
};

void CClientView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  // The parts go straight onto the window, whose picture is composed off the screen and shown
  // whole. The background tile's row is kept between paints: a resize repaints the whole view,
  // and making it anew each time cost more than the painting itself.
  const ViewParts parts = PartsBesideBoard(client);
  // The bitmap is loaded on the first paint; while it cannot be loaded its handle stays null, each
  // paint tries again, and the parts are filled with kPaneColour instead.
  if (m_background.GetSafeHandle() == nullptr) LoadSysColorBitmap(IDB_BACKGROUND, m_background, m_backgroundPalette);
  BITMAP tile{};
  if (m_background.GetSafeHandle() != nullptr) m_background.GetBitmap(&tile);
  CDC* row = m_background.GetSafeHandle() != nullptr ? BackgroundRow(dc, tile, client.Width()) : nullptr;
  // The panel's and the bar's pieces cover their places whole: nothing is laid under them.
  const CRect covers[] = {PanelCover(), m_buttonBar ? BarCover() : CRect()};
  for (int i = 0; i < parts.count; ++i) {
    ForEachUncovered(parts.rects[i], covers, 2, [&](const CRect& part) {
      if (row != nullptr)
        LayBackground(*dc, *row, tile.bmHeight, part);
      else if (m_background.GetSafeHandle() == nullptr)
        dc->FillSolidRect(&part, kPaneColour);
    });
  }
  {
    // The block ends before the coordinates are drawn, so the painter's destructor has already
    // given its memory context back its own bitmap.
    PiecePainter pieces(*dc);
    PaintPanel(pieces, PanelRect());
    if (m_buttonBar) PaintButtonBar(pieces, ButtonBarRect());
  }
  // Drawn after the background and the pieces, so the labels lie over them.
  if (m_coordinates && m_board.GetSafeHwnd()) DrawBoardCoordinates(dc, this, &m_board, RGB(80, 50, 20));
}

// Splits the client area into up to four bands around the visible board: full-width bands above
// and below, and bands left and right of it within its rows. Example: client (0,0,800,600) and
// board (100,50,500,550) give (0,0,800,50), (0,50,100,550), (500,50,800,550) and (0,550,800,600).
CClientView::ViewParts CClientView::PartsBesideBoard(const CRect& client) const {
  ViewParts parts;
  CRect board;
  if (m_board.GetSafeHwnd() != nullptr && m_board.IsWindowVisible()) {
    m_board.GetWindowRect(&board);
    ScreenToClient(&board);
    // Clipping keeps every band inside the client area; a hidden, missing or wholly outside board
    // leaves board empty and the whole client becomes a single part.
    board.IntersectRect(&board, &client);
  }
  // The board paints all of its window itself, over whatever lies there: the view neither draws
  // nor copies what the board covers.
  if (board.IsRectEmpty()) {
    parts.rects[parts.count++] = client;
    return parts;
  }
  const CRect candidates[] = {CRect(client.left, client.top, client.right, board.top),
                              CRect(client.left, board.top, board.left, board.bottom),
                              CRect(board.right, board.top, client.right, board.bottom),
                              CRect(client.left, board.bottom, client.right, client.bottom)};
  for (const CRect& candidate : candidates)
    if (!candidate.IsRectEmpty()) parts.rects[parts.count++] = candidate;
  return parts;
}

void CClientView::LayBackground(CDC& target, CDC& row, int tileHeight, const CRect& part) {
  if (tileHeight <= 0) return;
  // The tiles lie in rows from the top of the view, whatever part is laid.
  for (int y = part.top - part.top % tileHeight; y < part.bottom; y += tileHeight) {
    const int top = std::max(y, static_cast<int>(part.top));
    const int bottom = std::min(y + tileHeight, static_cast<int>(part.bottom));
    // The source x is part.left because the row strip spans the view from x 0, so columns line up
    // between separately laid parts.
    target.BitBlt(part.left, top, part.Width(), bottom - top, &row, part.left, top - y, SRCCOPY);
  }
}

// Gives a memory context holding the tile repeated side by side from x 0, one tile high, or null
// when the tile has no size or Begin gives no context.
CDC* CClientView::BackgroundRow(CDC* target, const BITMAP& tile, int width) {
  if (tile.bmWidth <= 0 || tile.bmHeight <= 0) return nullptr;
  CDC* row = m_backgroundRow.Begin(target, width, tile.bmHeight);
  if (row == nullptr) return nullptr;
  // The row grows by making a new picture: the tiles are laid again across all of it.
  const int capacity = m_backgroundRow.GetCapacity().cx;
  // m_backgroundRowTiled records the capacity last tiled, so a paint with an unchanged capacity
  // reuses the strip as it is. Example: a 64-wide tile in a 200-wide capacity is copied at x 0,
  // 64, 128 and 192.
  if (m_backgroundRowTiled != capacity) {
    CDC source;
    source.CreateCompatibleDC(target);
    CBitmap* old = source.SelectObject(&m_background);
    for (int x = 0; x < capacity; x += tile.bmWidth) row->BitBlt(x, 0, tile.bmWidth, tile.bmHeight, &source, 0, 0, SRCCOPY);
    // m_background is selected only for the copies and the old object put back before source is
    // destroyed.
    source.SelectObject(old);
    m_backgroundRowTiled = capacity;
  }
  return row;
}

void CClientView::BlitPiece(PiecePainter& pieces, int index, int x, int y, int width, int height, int srcX) {
  // Pieces with no size or an unloaded bitmap draw nothing; srcX chooses the column within the
  // piece, and the source row is always 0.
  if (width <= 0 || height <= 0 || m_bitmaps[index].GetSafeHandle() == nullptr) return;
  pieces.palettes.Select(&m_palettes[index]);
  pieces.Hold(&m_bitmaps[index]);
  pieces.target.BitBlt(x, y, width, height, &pieces.source, srcX, 0, SRCCOPY);
}

// Gives the part of the panel its pieces surely cover, or an empty rectangle: top and bottom must
// both fit the panel's height and the middle must have height to fill between them. The width is
// the narrowest piece, capped by the panel. Example: pieces 180, 176 and 180 wide in a 200-wide
// panel cover 176.
CRect CClientView::PanelCover() const {
  const CRect panel = PanelRect();
  const CSize top = BitmapSize(kPanelTop), middle = BitmapSize(kPanelMiddle), bottom = BitmapSize(kPanelBottom);
  if (top.cx <= 0 || middle.cy <= 0 || bottom.cx <= 0 || panel.Height() < top.cy + bottom.cy) return CRect();
  const int width = std::min({top.cx, middle.cx, bottom.cx, static_cast<LONG>(panel.Width())});
  return CRect(panel.left, panel.top, panel.left + width, panel.bottom);
}

CRect CClientView::BarCover() const {
  const CRect strip = ButtonBarRect();
  const CSize left = BitmapSize(kBarLeft), tile = BitmapSize(kBarTile);
  // The strip counts as covered only when both pieces are at least as tall as it and the tile's
  // half has width.
  if (left.cx <= 0 || tile.cx / 2 <= 0 || left.cy < strip.Height() || tile.cy < strip.Height()) return CRect();
  return strip;
}

// Top piece, then the middle piece repeated, then the bottom piece pinned to the panel's bottom
// edge. Example: panel 0 to 500, top 100, middle 60 and bottom 80 high give middleEnd 420, middle
// pieces at 100, 160 and so on to 400, the last cut to 20 rows, and the bottom at 420.
void CClientView::PaintPanel(PiecePainter& pieces, const CRect& panel) {
  const CSize top = BitmapSize(kPanelTop);
  const CSize middle = BitmapSize(kPanelMiddle);
  const CSize bottom = BitmapSize(kPanelBottom);
  BlitPiece(pieces, kPanelTop, panel.left, panel.top, top.cx, std::min(static_cast<int>(top.cy), static_cast<int>(panel.Height())));
  const int middleEnd = panel.bottom - bottom.cy;
  for (int y = panel.top + top.cy; middle.cy > 0 && y < middleEnd; y += middle.cy) {
    BlitPiece(pieces, kPanelMiddle, panel.left, y, middle.cx, std::min(static_cast<int>(middle.cy), middleEnd - y));
  }
  // When the panel is shorter than top and bottom together, the bottom piece is left out so it
  // does not climb over the top piece.
  if (middleEnd >= panel.top + top.cy) BlitPiece(pieces, kPanelBottom, panel.left, middleEnd, bottom.cx, bottom.cy);
}

// A left cap, then steps of half a tile. Example: strip 0 to 300, cap 40 and tile 64 wide give
// half 32 and steps at 40, 72 and so on; at 296 only 4 columns remain, fewer than 32, so that last
// step copies 4 columns taken from x 32 of the tile.
void CClientView::PaintButtonBar(PiecePainter& pieces, const CRect& strip) {
  const CSize left = BitmapSize(kBarLeft);
  const CSize tile = BitmapSize(kBarTile);
  BlitPiece(pieces, kBarLeft, strip.left, strip.top, left.cx, strip.Height());
  const int half = tile.cx / 2;
  if (half <= 0) return;
  for (int x = strip.left + left.cx; x < strip.right; x += half) {
    // The last step draws the tile's right half, its closing edge.
    const bool last = strip.right - x < half;
    BlitPiece(pieces, kBarTile, x, strip.top, std::min(half, static_cast<int>(strip.right) - x), strip.Height(), last ? half : 0);
  }
}

// Reports the background as erased without touching it: OnDraw lays the background itself.
BOOL CClientView::OnEraseBkgnd(CDC* dc) {
  (void)dc;
  return TRUE;
}

HBRUSH CClientView::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  (void)ctlColor;
  if (wnd != nullptr) {
    // Names longer than the buffer are cut short, and such names do not match "static".
    char className[32] = {};
    ::GetClassName(wnd->GetSafeHwnd(), className, sizeof className);
    if (::strcasecmp(className, "static") == 0) {
      // Static labels draw with no background of their own over the view's painting, through the
      // stock hollow brush.
      dc->SetBkMode(TRANSPARENT);
      return reinterpret_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    const int id = wnd->GetDlgCtrlID();
    if (id == IDC_COMMENT_PANE || id == IDC_ANSWER_PANE || id == IDC_QUESTION_EDIT) {
      dc->SetBkColor(RGB(242, 237, 223));
      return reinterpret_cast<HBRUSH>(m_backgroundBrush.GetSafeHandle());
    }
  }
  return reinterpret_cast<HBRUSH>(Default());
}

// Realizes the view's palette, then hands the message on to the board window.
void CClientView::OnPaletteChanged(CWnd* focusWnd) {
  RealizeOwnPalette();
  if (m_board.GetSafeHwnd()) {
    m_board.SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(focusWnd ? focusWnd->GetSafeHwnd() : nullptr), 0);
  }
}

// TRUE is returned whether or not the view has a palette of its own.
BOOL CClientView::OnQueryNewPalette() {
  RealizeOwnPalette();
  if (m_board.GetSafeHwnd()) m_board.SendMessage(WM_QUERYNEWPALETTE, 0, 0);
  return TRUE;
}

void CClientView::RealizeOwnPalette() {
  if (m_palettes[kPanelTop].GetSafeHandle()) {
    CClientDC dc(this);
    // FALSE selects the palette as a foreground palette; the old one is put back once it has been
    // realized.
    CPalette* old = dc.SelectPalette(&m_palettes[kPanelTop], FALSE);
    dc.RealizePalette();
    dc.SelectPalette(old, FALSE);
  }
  // The whole view is repainted without erasing, so its pieces are drawn with the realized
  // colours.
  Invalidate(FALSE);
}

BOOL CClientView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

// m_printer lives from here to OnEndPrinting; OnPrint prints nothing when it was not made.
void CClientView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  CNodeArray moves;
  m_board.CopyMoves(&moves);
  m_printer = std::make_unique<CDiagramPrinter>();
  m_printer->LayoutPage(dc, info, &moves);
  m_printer->SetHeader(&GetGameInfo());
  // The copied moves are released once the page layout and the header have been set.
  moves.DeleteAll();
}

void CClientView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (m_printer) m_printer->PrintPage(dc, info);
}

void CClientView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  (void)dc;
  (void)info;
  m_printer.reset();
}
