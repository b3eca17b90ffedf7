/*
 * Runs a modeless dialog that sets the delay queue's delay and shows the time of what the board
 * displays. The slider and the spin run reversed, position kMax minus the delay, and each follows
 * the other; the delay is shown at every step but handed to the queue only on release. A 400 ms
 * timer reads the queue's display time. OK and Cancel post a request to the view, and the object
 * deletes itself once its window is gone.
 */
#include "client/app/DelayTimeDlg.h"

#include "client/relay/DelayQueue.h"
#include "client/resources/ClientIds.h"
#include "platform/controls_range.h"
#include "platform/time.h"

namespace {

// The upper end of both the slider's and the spin's range.
constexpr int kMax = CDelayQueue::kMaxDelay;

}  // namespace

BEGIN_MESSAGE_MAP(CDelayTimeDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CDelayTimeDlg::Create(CWnd* view, CDelayQueue* queue) {
  m_view = view;
  m_queue = queue;
  if (!CDialog::Create(IDD_DELAYTIME, view)) return FALSE;
  // A dialog owned by the view opens at the view's top left, clear of the frame's menu and bars.
  if (view != nullptr && view->GetSafeHwnd() != nullptr) {
    CPoint origin(0, 0);
    view->ClientToScreen(&origin);
    SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CDelayTimeDlg::Close() {
  KillTimer(kTimerId);
  DestroyWindow();
}

// Example: 3725 seconds give "01 : 02 : 05".
CString CDelayTimeDlg::FormatDuration(int seconds) {
  CString text;
  text.Format("%02d : %02d : %02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
  return text;
}

BOOL CDelayTimeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_spin.SubclassDlgItem(IDC_DELAY_SPIN, this);
  m_slider.SubclassDlgItem(IDC_DELAY_SLIDER, this);
  SetTimer(kTimerId, kTimerMs);
  m_slider.SetRange(0, kMax, TRUE);
  m_spin.SetRange32(0, kMax);
  ShowQueueDelay();
  return TRUE;
}

void CDelayTimeDlg::ShowQueueDelay() {
  const int delay = m_queue ? m_queue->GetDelay() : 0;
  // Reversed positions: with kMax 600, a delay of 120 puts both controls at 480, and no delay puts
  // them at the top.
  m_slider.SetPos(kMax - delay);
  m_spin.SetPos(kMax - delay);
  ShowDelay(delay);
}

void CDelayTimeDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) { OnScroll(code, pos, bar); }

// The spin stands upright, so its steps come as vertical scrolls.
void CDelayTimeDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) { OnScroll(code, pos, bar); }

void CDelayTimeDlg::OnScroll(UINT code, UINT pos, CScrollBar* bar) {
  (void)pos;
  CSliderCtrl* slider = &m_slider;
  // The spin is told apart by its window handle; any other source is taken to be the slider.
  const HWND from = bar ? reinterpret_cast<CWnd*>(bar)->GetSafeHwnd() : nullptr;
  int position = 0;
  if (from == m_spin.GetSafeHwnd()) {
    position = m_spin.GetPos();
    slider->SetPos(position);
  } else {
    position = slider->GetPos();
    m_spin.SetPos(position);
  }
  const int delay = kMax - position;
  ShowDelay(delay);
  // Replaying the board at each step of a drag would be slow and jumpy: apply on release only.
  if (code == SB_ENDSCROLL && m_queue) m_queue->SetDelay(delay);
}

void CDelayTimeDlg::OnTimer(UINT_PTR id) {
  if (id != kTimerId || m_queue == nullptr) return;
  // CTime turns the queue's seconds into hours, minutes and seconds of the local clock.
  const CTime shown(static_cast<std::time_t>(m_queue->GetCurrentDisplayTime()));
  CString text;
  text.Format("%02d : %02d : %02d", shown.GetHour(), shown.GetMinute(), shown.GetSecond());
  SetDlgItemText(IDC_DELAY_SHOWN, text);
}

void CDelayTimeDlg::OnOK() { AskViewToClose(); }

void CDelayTimeDlg::OnCancel() { AskViewToClose(); }

void CDelayTimeDlg::PostNcDestroy() {
  CDialog::PostNcDestroy();
  // The object must therefore be made with new, and it is gone once its window is destroyed.
  delete this;
}

void CDelayTimeDlg::ShowDelay(int seconds) { SetDlgItemText(IDC_DELAY_VALUE, FormatDuration(seconds)); }

void CDelayTimeDlg::AskViewToClose() {
  // Posted, so the view closes the dialog only after this handler has returned.
  if (m_view) m_view->PostMessage(WM_DIALOG_CLOSED, IDD_DELAYTIME, 0);
}
