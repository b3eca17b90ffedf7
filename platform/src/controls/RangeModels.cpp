/*
 * Progress bars and trackbars here each keep a position held inside [m_min, m_max], and a range
 * with m_max not above m_min pins it to m_min. Handle answers the control messages, and SetPos
 * clamps the position and repaints. Paint draws only from that state. Trackbar mouse and key input
 * goes through UserMove, which sets the position first and then has Tell report the move to the
 * parent. Thumb and PosAt both build on kThumbWidth, so a point maps back to the position at which
 * the thumb is drawn.
 */
#include "RangeModels.h"

#include <algorithm>

namespace platform::detail {
namespace {

// Thumb size along the track in pixels. The track length that Thumb and PosAt use is the client
// length minus this, so the thumb's leading edge runs from 0 to that length.
constexpr int kThumbWidth = 10;

}  // namespace

bool ProgressModel::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case PBM_SETRANGE:
      // The old range is returned packed, each limit cut to 16 bits.
      result = MAKELONG(static_cast<WORD>(m_min), static_cast<WORD>(m_max));
      m_min = LOWORD(lParam);
      m_max = HIWORD(lParam);
      SetPos(m_pos);
      return true;
    case PBM_SETRANGE32:
      result = MAKELONG(static_cast<WORD>(m_min), static_cast<WORD>(m_max));
      m_min = static_cast<int>(wParam);
      m_max = static_cast<int>(lParam);
      SetPos(m_pos);
      return true;
    // A nonzero wParam asks for the low limit, and zero asks for the high limit.
    case PBM_GETRANGE: result = wParam ? m_min : m_max; return true;
    case PBM_SETPOS: result = SetPos(static_cast<int>(wParam)); return true;
    case PBM_DELTAPOS: result = SetPos(m_pos + static_cast<int>(wParam)); return true;
    case PBM_SETSTEP:
      result = m_step;
      m_step = static_cast<int>(wParam);
      return true;
    case PBM_STEPIT: {
      // Stepping past the end starts again from the beginning.
      int next = m_pos + m_step;
      // With min 0, max 100, pos 95 and step 10, next is 105, which wraps to 0 + 5 = 5.
      if (next > m_max) next = m_min + (next - m_max);
      result = SetPos(next);
      return true;
    }
    case PBM_GETPOS: result = m_pos; return true;
    default: return false;
  }
}

int ProgressModel::SetPos(int pos) {
  int old = m_pos;
  // The repaint happens only when the clamped position actually differs.
  m_pos = m_max > m_min ? std::clamp(pos, m_min, m_max) : m_min;
  if (m_pos != old) Redraw();
  return old;
}

void ProgressModel::Paint(CDC& dc, const RECT& client) {
  RECT r = client;
  FillFace(dc, r);
  DrawSunkenFrame(dc, r);
  if (m_max <= m_min) return;
  // The product is taken in 64 bits so wide bars with large ranges do not overflow. For a 200 px
  // bar, range 0..100 and pos 25, the fill is 200 * 25 / 100 = 50 px.
  int width = static_cast<int>(static_cast<long long>(r.right - r.left) * (m_pos - m_min) / (m_max - m_min));
  RECT bar{r.left, r.top, r.left + width, r.bottom};
  dc.FillSolidRect(&bar, ::GetSysColor(COLOR_HIGHLIGHT));
}

bool TrackbarModel::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case TBM_GETPOS: result = m_pos; return true;
    // A position set by message goes through SetPos alone, so the parent is not notified.
    case TBM_SETPOS: SetPos(static_cast<int>(lParam)); return true;
    case TBM_GETRANGEMIN: result = m_min; return true;
    case TBM_GETRANGEMAX: result = m_max; return true;
    case TBM_SETRANGE:
      // The SHORT casts sign-extend, so a low word of 0xFFF6 gives a minimum of -10.
      m_min = static_cast<SHORT>(LOWORD(lParam));
      m_max = static_cast<SHORT>(HIWORD(lParam));
      RangeChanged();
      return true;
    case TBM_SETRANGEMIN: m_min = static_cast<int>(lParam); RangeChanged(); return true;
    case TBM_SETRANGEMAX: m_max = static_cast<int>(lParam); RangeChanged(); return true;
    case TBM_SETPAGESIZE:
      result = m_page;
      m_page = static_cast<int>(lParam);
      // From now on RangeChanged leaves the page size alone.
      m_pageChosen = true;
      return true;
    case TBM_GETPAGESIZE: result = m_page; return true;
    case TBM_SETLINESIZE: result = m_line; m_line = static_cast<int>(lParam); return true;
    case TBM_GETLINESIZE: result = m_line; return true;
    case WM_LBUTTONDOWN: {
      ::SetFocus(Hwnd());
      ::SetCapture(Hwnd());
      const CPoint at(lParam);
      const RECT thumb = Thumb();
      const int along = Vertical() ? at.y : at.x;
      const int start = Vertical() ? thumb.top : thumb.left;
      const int end = Vertical() ? thumb.bottom : thumb.right;
      // Only the coordinate along the track is compared, so a press anywhere across the thumb's
      // width grips it.
      if (along >= start && along < end) {
        // The thumb is held where it was gripped, and follows the pointer from there.
        m_dragging = true;
        // The grip is the press point's offset from the thumb centre. Subtracting it on each move
        // gives the centre point that PosAt expects.
        m_grip = CPoint(at.x - (thumb.left + thumb.right) / 2, at.y - (thumb.top + thumb.bottom) / 2);
      } else {
        // A click on the channel moves one page toward the pointer, never to it.
        m_paging = true;
        const bool before = along < start;
        UserMove(m_pos + (before ? -m_page : m_page), before ? TB_PAGEUP : TB_PAGEDOWN);
      }
      return true;
    }
    case WM_MOUSEMOVE:
      if (m_dragging) {
        const CPoint at(lParam);
        UserMove(PosAt(CPoint(at.x - m_grip.x, at.y - m_grip.y)), TB_THUMBTRACK);
      }
      return true;
    case WM_LBUTTONUP: {
      // A button-up with no press of ours before it is swallowed without notifying anyone.
      if (!m_dragging && !m_paging) return true;
      const bool dragged = m_dragging;
      m_dragging = m_paging = false;  // before the capture goes, which would end it a second time
      if (::GetCapture() == Hwnd()) ::ReleaseCapture();
      // Only a drag reports its final position (TB_THUMBPOSITION) before TB_ENDTRACK.
      if (dragged) Tell(TB_THUMBPOSITION);
      Tell(TB_ENDTRACK);
      return true;
    }
    case WM_CAPTURECHANGED:
      // The mouse was taken away mid-drag (a modal dialog disabled the window): the drag ends
      // where it is, and a later move with the button up does not go on with it.
      if (!m_dragging && !m_paging) return false;
      m_dragging = m_paging = false;
      Tell(TB_ENDTRACK);
      return true;
    case WM_KEYDOWN: {
      // Arrow keys step by the line size, and Page Up/Down step by the page size. Other keys give
      // 0, and Home and End are handled separately.
      int step = wParam == VK_LEFT || wParam == VK_UP ? -m_line : wParam == VK_RIGHT || wParam == VK_DOWN ? m_line
                 : wParam == VK_PRIOR ? -m_page : wParam == VK_NEXT ? m_page : 0;
      if (wParam == VK_HOME) UserMove(m_min, TB_TOP);
      if (wParam == VK_END) UserMove(m_max, TB_BOTTOM);
      // The notification code is chosen by comparing the step's size with the page size.
      if (step) UserMove(m_pos + step, step < 0 ? (std::abs(step) == m_page ? TB_PAGEUP : TB_LINEUP) : (step == m_page ? TB_PAGEDOWN : TB_LINEDOWN));
      return true;
    }
    // Every key-up ends tracking, including keys that moved nothing.
    case WM_KEYUP: Tell(TB_ENDTRACK); return true;
    default: return false;
  }
}

void TrackbarModel::RangeChanged() {
  // Unless chosen, a page is a fifth of the range, as the system's trackbar has it.
  if (!m_pageChosen) m_page = std::max(1, (m_max - m_min) / 5);
  SetPos(m_pos);
}

void TrackbarModel::SetPos(int pos) {
  // Unlike the progress bar, this repaints even when the position is unchanged.
  m_pos = m_max > m_min ? std::clamp(pos, m_min, m_max) : m_min;
  Redraw();
}

void TrackbarModel::UserMove(int pos, UINT code) {
  SetPos(pos);
  Tell(code);
}

void TrackbarModel::Tell(UINT code) {
  HWND parent = ::GetParent(Hwnd());
  if (!parent) return;
  // Only the thumb codes carry the position, truncated to 16 bits. Other codes send 0.
  WORD pos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? static_cast<WORD>(m_pos) : 0;
  ::SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), pos),
                reinterpret_cast<LPARAM>(Hwnd()));
}

int TrackbarModel::PosAt(POINT point) const {
  RECT client = Client();
  int length = (Vertical() ? client.bottom : client.right) - kThumbWidth;
  int at = (Vertical() ? point.y : point.x) - kThumbWidth / 2;
  if (length <= 0 || m_max <= m_min) return m_min;
  // Adding length/2 rounds to the nearest position. With a 110 px client the length is 100; for
  // range 0..10, x = 60 gives at = 55 and (55 * 10 + 50) / 100 = 6.
  return m_min + static_cast<int>((static_cast<long long>(std::clamp(at, 0, length)) * (m_max - m_min) + length / 2) / length);
}

RECT TrackbarModel::Thumb() const {
  RECT client = Client();
  int length = (Vertical() ? client.bottom : client.right) - kThumbWidth;
  // With length 100, range 0..10 and pos 6, the thumb's leading edge sits at 60 px.
  int offset = m_max > m_min ? static_cast<int>(static_cast<long long>(length) * (m_pos - m_min) / (m_max - m_min)) : 0;
  if (Vertical()) return RECT{client.left + 2, offset, client.right - 2, offset + kThumbWidth};
  return RECT{offset, client.top + 2, offset + kThumbWidth, client.bottom - 2};
}

void TrackbarModel::Paint(CDC& dc, const RECT& client) {
  FillFace(dc, client);
  // The channel is a 4 px sunken strip through the middle, inset 4 px from each end.
  RECT channel = Vertical() ? RECT{(client.right / 2) - 2, 4, (client.right / 2) + 2, client.bottom - 4}
                            : RECT{4, (client.bottom / 2) - 2, client.right - 4, (client.bottom / 2) + 2};
  dc.DrawEdge(&channel, EDGE_SUNKEN, BF_RECT);
  RECT thumb = Thumb();
  dc.FillSolidRect(&thumb, ::GetSysColor(COLOR_BTNFACE));
  dc.DrawEdge(&thumb, EDGE_RAISED, BF_RECT);
}

}  // namespace platform::detail
