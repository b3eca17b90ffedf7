// Commands of the view: navigation, autoview, display toggles, dialogs, the enabling of every
// command and form button, the timer and the keys.
#include <cstdlib>

#include "client/app/AutoViewTimeDlg.h"
#include "client/app/ClientView.h"
#include "client/app/ClientDoc.h"
#include "client/app/DelayTimeDlg.h"
#include "client/app/MainFrame.h"
#include "client/relay/RelayLine.h"
#include "client/widgets/StatusText.h"
#include "client/widgets/TextUtilities.h"
#include "client/model/GameDiagramDlg.h"
#include "client/model/GameInfoDlg.h"
#include "client/model/UserMoveDlg.h"
#include "client/resources/ClientIds.h"
#include "platform/app.h"
#include "platform/msgbox.h"

// Menu commands and the matching form buttons go to the same handlers, so a button and its menu
// item always do the same thing. The board's stone-placed, error and click notices all go to
// OnBoardIgnored. The print commands go to the base view. The configuration and Save items get an
// update handler that changes nothing, so the view never alters their state.
BEGIN_MESSAGE_MAP(CClientView, CFormView)
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_RBUTTONDOWN()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_MESSAGE(WM_SOCKET_EVENT, OnSocketEvent)
  ON_MESSAGE(WM_BADUK_STONEPLACED, OnBoardIgnored)
  ON_MESSAGE(WM_BADUK_CAPTURES, OnBoardCaptures)
  ON_MESSAGE(WM_BADUK_CHANGED, OnBoardChanged)
  ON_MESSAGE(WM_BADUK_ERROR, OnBoardIgnored)
  ON_MESSAGE(WM_BADUK_CLICK, OnBoardIgnored)
  ON_MESSAGE(WM_DIALOG_CLOSED, OnDialogClosed)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_COMMAND(ID_MOVE_FIRST, OnMoveFirst)
  ON_COMMAND(ID_MOVE_PREV, OnMovePrev)
  ON_COMMAND(ID_MOVE_NEXT, OnMoveNext)
  ON_COMMAND(ID_MOVE_LAST, OnMoveLast)
  ON_BN_CLICKED(IDC_BTN_FIRST, OnMoveFirst)
  ON_BN_CLICKED(IDC_BTN_PREV, OnMovePrev)
  ON_BN_CLICKED(IDC_BTN_NEXT, OnMoveNext)
  ON_BN_CLICKED(IDC_BTN_LAST, OnMoveLast)
  ON_COMMAND(ID_VOICE_COMMENTARY, OnVoiceCommentary)
  ON_BN_CLICKED(IDC_BTN_VOICE, OnVoiceCommentary)
  ON_COMMAND(ID_AUTO_VIEW, OnAutoView)
  ON_BN_CLICKED(IDC_BTN_AUTOVIEW, OnAutoView)
  ON_COMMAND(ID_SEQUENCE, OnSequence)
  ON_BN_CLICKED(IDC_BTN_SEQ, OnSequence)
  ON_COMMAND(ID_DELAY_SETUP, OnDelaySetup)
  ON_BN_CLICKED(IDC_BTN_DELAY, OnDelaySetup)
  ON_BN_CLICKED(IDC_BTN_EXIT, ConfirmExit)
  ON_COMMAND(ID_USER_MOVE, OnUserMove)
  ON_BN_CLICKED(IDC_BTN_SELF, OnUserMove)
  ON_COMMAND(ID_GAME_DIAGRAM, OnGameDiagram)
  ON_BN_CLICKED(IDC_BTN_REF, OnGameDiagram)
  ON_COMMAND(ID_GAME_INFO, OnGameInfo)
  ON_BN_CLICKED(IDC_BTN_PLAYINFO, OnGameInfo)
  ON_COMMAND(ID_VIEW_CHANGE, OnViewChange)
  ON_COMMAND(ID_VIEW_COORDINATE, OnViewCoordinate)
  ON_COMMAND(ID_VIEW_BUTTONBAR, OnViewButtonBar)
  ON_COMMAND(ID_VIEW_FULLSCREEN, OnViewFullScreen)
  ON_COMMAND(ID_CONNECT, OnConnectCommand)
  ON_COMMAND(ID_DISCONNECT, OnDisconnectCommand)
  ON_COMMAND(ID_CONFIG_SETUP, OnConfigSetup)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
  ON_UPDATE_COMMAND_UI(ID_MOVE_FIRST, OnUpdateMoveBack)
  ON_UPDATE_COMMAND_UI(ID_MOVE_PREV, OnUpdateMoveBack)
  ON_UPDATE_COMMAND_UI(ID_MOVE_NEXT, OnUpdateMoveForward)
  ON_UPDATE_COMMAND_UI(ID_MOVE_LAST, OnUpdateMoveForward)
  ON_UPDATE_COMMAND_UI(ID_AUTO_VIEW, OnUpdateAutoView)
  ON_UPDATE_COMMAND_UI(ID_VOICE_COMMENTARY, OnUpdateVoice)
  ON_UPDATE_COMMAND_UI(ID_DELAY_SETUP, OnUpdateDelaySetup)
  ON_UPDATE_COMMAND_UI(ID_GAME_INFO, OnUpdateGameInfo)
  ON_UPDATE_COMMAND_UI(ID_CONNECT, OnUpdateConnect)
  ON_UPDATE_COMMAND_UI(ID_DISCONNECT, OnUpdateDisconnect)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateFileOpen)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
  ON_UPDATE_COMMAND_UI(ID_SEQUENCE, OnUpdateSequence)
  ON_UPDATE_COMMAND_UI(ID_VIEW_COORDINATE, OnUpdateCoordinate)
  ON_UPDATE_COMMAND_UI(ID_VIEW_BUTTONBAR, OnUpdateButtonBar)
  ON_UPDATE_COMMAND_UI(ID_USER_MOVE, OnUpdateUserMove)
  ON_UPDATE_COMMAND_UI(ID_GAME_DIAGRAM, OnUpdateGameDiagram)
  ON_UPDATE_COMMAND_UI(ID_CONFIG_SETUP, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateAlways)
END_MESSAGE_MAP()

namespace {

// The status-bar notice shared by both backward steps when the board already stands at move 0.
void NoMoreMoves() {
  CString text;
  LoadUiText("No more moves. it is first move.", text);
  ShowStatusText(text);
}

}  // namespace

// At move 0 only the notice is shown. Otherwise the comment pane is refreshed only when the
// position really moved (say from 5 to 0), and the move edit is rewritten even over a number being
// typed, because the person asked for the step.
void CClientView::OnMoveFirst() {
  const int before = m_board.GetCurrentMove();
  if (before <= 0) {
    NoMoreMoves();
    return;
  }
  m_board.GoToFirst();
  if (m_board.GetCurrentMove() != before) RefreshCommentPane();
  ShowPositionInMoveEdit(true);
}

void CClientView::OnMovePrev() {
  const int before = m_board.GetCurrentMove();
  if (before <= 0) {
    NoMoreMoves();
    return;
  }
  m_board.GoToPrevious();
  if (m_board.GetCurrentMove() != before) RefreshCommentPane();
  ShowPositionInMoveEdit(true);
}

void CClientView::OnMoveNext() {
  // Forward steps need the same IsBrowsing test that enables the forward commands and buttons;
  // without it the call returns silently, with no notice.
  if (!m_board.IsBrowsing()) return;
  const int before = m_board.GetCurrentMove();
  m_board.GoToNext();
  if (m_board.GetCurrentMove() != before) RefreshCommentPane();
  ShowPositionInMoveEdit(true);
}

// Has no guard: at the last position GoToLast leaves the move unchanged, so neither the pane nor
// anything but the move edit is touched.
void CClientView::OnMoveLast() {
  const int before = m_board.GetCurrentMove();
  m_board.GoToLast();
  if (m_board.GetCurrentMove() != before) RefreshCommentPane();
  ShowPositionInMoveEdit(true);
}

// EM_GETMODIFY reports whether the person edited the text since it was last set; setting the
// window text clears that flag again.
void CClientView::ShowPositionInMoveEdit(bool personStepped) {
  CWnd* edit = GetDlgItem(IDC_MOVE_EDIT);
  if (edit == nullptr) return;
  const bool typed = ::SendMessage(edit->GetSafeHwnd(), EM_GETMODIFY, 0, 0) != 0;
  // A number being typed in the focused edit is left alone during timer, queue and idle updates,
  // and is overwritten only by an explicit step.
  if (typed && !personStepped && ::GetFocus() == edit->GetSafeHwnd()) return;
  // With no moves at all the edit is emptied (-1). A game with moves standing at its start shows
  // "0".
  const int shown = m_board.GetLastMove() > 0 ? m_board.GetCurrentMove() : -1;
  // The cache avoids a SetWindowText on every idle pass: at move 12 with 12 already shown and
  // nothing typed, nothing happens; after a step to 13 the edit reads "13".
  if (shown == m_moveEditShown && !typed && !personStepped) return;
  m_moveEditShown = shown;
  CString text;
  if (shown >= 0) text.Format("%d", shown);
  edit->SetWindowText(text);
}

void CClientView::JumpToTypedMove() {
  CString typed;
  GetDlgItemText(IDC_MOVE_EDIT, typed);
  // A negative or unreadable entry falls to move 0. The edit is then rewritten with the position
  // GoToMove actually reached, which may differ from the number typed.
  int target = ReadRelayInt(typed);
  if (target < 0) target = 0;
  const int before = m_board.GetCurrentMove();
  const int reached = m_board.GoToMove(target);
  if (reached != before) RefreshCommentPane();
  ShowPositionInMoveEdit(true);
}

// Works only while connected, and an empty question is never sent. On success the stored text and
// the edit are both cleared; on a failed send the connection is ended with its error.
void CClientView::SendQuestion() {
  if (!IsConnected()) return;
  GetDlgItemText(IDC_QUESTION_EDIT, m_question);
  if (m_question.IsEmpty()) return;
  if (m_socket.SendQuestion(m_question)) {
    m_question.Empty();
    SetDlgItemText(IDC_QUESTION_EDIT, "");
  } else {
    EndConnectionOnError();
  }
}

void CClientView::OnAutoView() {
  if (m_autoViewRunning) {
    StopAutoView();
    return;
  }
  CAutoViewTimeDlg dialog(this);
  // The dialog's interval is in seconds, while the timer step compares milliseconds: 3 becomes
  // 3000.
  if (dialog.DoModal() == IDOK) StartAutoView(dialog.m_nInterval * 1000);
}

// Runs on timer ticks, so a step lands on the first tick after the interval has passed. With 3000
// ms and 400 ms ticks, the step comes at 3200 ms, then the count restarts from that tick. The
// unsigned subtraction stays correct across a GetTickCount wrap. Autoview ends by itself once the
// board stops browsing.
void CClientView::StepAutoView() {
  if (!m_autoViewRunning) return;
  if (!m_board.IsBrowsing()) {
    StopAutoView();
    return;
  }
  const DWORD now = ::GetTickCount();
  if (now - m_autoViewStart > static_cast<DWORD>(m_autoViewInterval)) {
    PlayStoneSound();
    OnMoveNext();
    m_autoViewStart = now;
  }
}

// Each tick does the following in order: the autoview step, the button states, due queue entries,
// a poll for socket input, and finally stopping the timer once nothing is left to wait for.
void CClientView::OnTimer(UINT_PTR id) {
  CFormView::Default();
  (void)id;
  StepAutoView();
  UpdateButtonStates();
  // What the queue holds comes due on time with or without the relay: a delay changed after the
  // link ended still replays.
  AdvanceQueue(true);
  // Input that arrived without a notification is fetched now.
  if (IsConnected()) m_socket.PostEvent(FD_READ);
  if (!TimerHasWork()) StopTimer();
}

// The only two reasons for the timer to run are a running autoview and queued entries still to
// replay.
bool CClientView::TimerHasWork() const { return m_autoViewRunning != 0 || m_delayQueue.HoldsEvents(); }

void CClientView::WakeTimer() {
  // Before the view has a window no timer can be set. A later wake, for example from
  // OnQueueChanged, starts it instead.
  if (!m_timerRunning && TimerHasWork() && GetSafeHwnd() != nullptr) StartTimer();
}

void CClientView::StartTimer() {
  // The flag follows SetTimer's result, so after a failed set the next WakeTimer tries again.
  m_timerRunning = SetTimer(kTimerId, kTimerMs) != 0;
}

void CClientView::StopTimer() {
  KillTimer(kTimerId);
  m_timerRunning = false;
}

// The counter and the move edit are touched only when replaying moved the board. The edit is
// updated without forcing, so a number being typed survives the replay.
void CClientView::AdvanceQueue(bool notify) {
  const int before = m_board.GetCurrentMove();
  m_delayQueue.Advance(-1, notify);
  if (m_board.GetCurrentMove() != before) {
    UpdateMoveCounter();
    ShowPositionInMoveEdit(false);
  }
}

// Does nothing when the queue holds no events. Otherwise it remembers the position shown, moves
// the board to its last position before releasing, and returns to the remembered position
// afterwards.
void CClientView::ReleaseHeldMoves() {
  if (!m_delayQueue.HoldsEvents()) return;
  const int shown = m_board.GetCurrentMove();
  if (m_board.IsBrowsing()) m_board.GoToLast();
  m_delayQueue.ReleaseAll();
  // The position the person looked at stays in front of them; the released moves wait behind it
  // for > and >|.
  if (m_board.GetCurrentMove() != shown) m_board.GoToMove(shown);
  UpdateMoveCounter();
  RefreshCommentPane();
  ShowPositionInMoveEdit(false);
}

// Flips the board's sequence mode and says so in the status bar; the menu check follows through
// OnUpdateSequence.
void CClientView::OnSequence() {
  m_board.SetSequenceMode(!m_board.GetSequenceMode());
  CString text;
  LoadUiText("sequence-view is changed.", text);
  ShowStatusText(text);
}

void CClientView::ConfirmExit() {
  if (AfxMessageBox("Will you exit the program?", MB_OKCANCEL, 0) != IDOK) return;
  // The close is posted to the frame rather than done here, so it runs through the frame's normal
  // close path after this handler returns.
  if (CWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE);
}

void CClientView::OnRButtonDown(UINT flags, CPoint point) {
  (void)flags;
  (void)point;
  // A right click anywhere on the form acts as the next-move command, with the same browsing
  // check.
  OnMoveNext();
}

bool CClientView::IsDelayOffered() const {
  // Voice needs only a connection and a stream; the delay also needs the complete history.
  return IsConnected() && m_historyComplete && !m_mediaAddress.IsEmpty();
}

void CClientView::EndDelay() {
  // The toggle closes the dialog and clears its pointer. The delay is written only when it is not
  // already 0.
  if (m_delayDlg != nullptr) OnDelaySetup();
  if (m_delayQueue.GetDelay() != 0) m_delayQueue.SetDelay(0);
}

// One handler opens or closes the delay dialog. After Close the pointer is simply cleared, since
// the dialog deletes itself when its window goes. A dialog whose Create failed never had a window,
// so it is deleted here.
void CClientView::OnDelaySetup() {
  if (m_delayDlg != nullptr) {
    m_delayDlg->Close();
    m_delayDlg = nullptr;
    return;
  }
  auto* dialog = new CDelayTimeDlg;
  if (dialog->Create(this, &m_delayQueue)) {
    m_delayDlg = dialog;
  } else {
    delete dialog;
  }
}

void CClientView::OnUserMove() {
  if (m_userMoveDlg != nullptr) {
    m_userMoveDlg->Close();
    m_userMoveDlg = nullptr;
    return;
  }
  auto* dialog = new CUserMoveDlg;
  // The dialog gets its own copy of the board's moves. If creation fails, that copy is freed
  // before the dialog is deleted.
  m_board.CopyMoves(&dialog->GetHeldMoves());
  dialog->SetButtonMask(2);
  if (dialog->CreateModeless(this)) {
    m_userMoveDlg = dialog;
  } else {
    dialog->GetHeldMoves().DeleteAll();
    delete dialog;
  }
}

void CClientView::OnGameDiagram() {
  if (m_diagramDlg != nullptr) {
    m_diagramDlg->Close();
    m_diagramDlg = nullptr;
    return;
  }
  // The dialog keeps pointers to the board, the diagram map and the queue, all members of this
  // view.
  auto* dialog = new CGameDiagramDlg(this, &m_board, &m_refDiagrams, &m_delayQueue);
  if (dialog->CreateModeless(this)) {
    m_diagramDlg = dialog;
  } else {
    delete dialog;
  }
}

void CClientView::OnGameInfo() {
  CGameInfoDlg dialog(this);
  dialog.SetGameInfo(GetGameInfo());
  dialog.GetBlackPicture().SetImage(m_blackPhoto.get());
  dialog.GetWhitePicture().SetImage(m_whitePhoto.get());
  // Set only while DoModal runs, so that ClearGame can unhook the photographs from it and end it
  // before the images are reset.
  m_gameInfoDlg = &dialog;
  dialog.DoModal();
  m_gameInfoDlg = nullptr;
}

CDialog* CClientView::GetDelayDialog() const { return m_delayDlg; }

// Each modeless dialog reports its template id when its window closes. Calling the matching toggle
// while its pointer is still set clears that pointer; the pointer check stops a stale notice from
// opening a new dialog.
LRESULT CClientView::OnDialogClosed(WPARAM templateId, LPARAM) {
  if (templateId == IDD_DELAYTIME && m_delayDlg != nullptr) OnDelaySetup();
  if (templateId == CUserMoveDlg::kTemplateId && m_userMoveDlg != nullptr) OnUserMove();
  if (templateId == CGameDiagramDlg::kTemplateId && m_diagramDlg != nullptr) OnGameDiagram();
  return 0;
}

// The old link's game, history flag and stream are dropped before connecting, so nothing from the
// previous relay carries over.
void CClientView::OnConnectCommand() {
  if (IsConnected()) Disconnect();
  ClearGame();
  m_historyComplete = 0;
  // The stream belonged to the link that went; the new one announces its own, if any.
  m_mediaAddress.Empty();
  OnConnect();
}

void CClientView::OnDisconnectCommand() {
  if (IsConnected()) Disconnect();
}

// The coordinate margins depend on the board's turn, so the layout is redone and the whole view
// repainted.
void CClientView::OnViewChange() {
  m_board.SetHalfTurn(!m_board.GetHalfTurn());
  LayoutControls();
  Invalidate();  // the coordinates around the board follow its points
}

void CClientView::OnViewCoordinate() {
  m_coordinates = !m_coordinates;
  LayoutControls();
  Invalidate();
}

void CClientView::OnViewButtonBar() {
  m_buttonBar = !m_buttonBar;
  // All thirteen controls of the strip, including the move edit and the delay button, are shown or
  // hidden together. LayoutButtonBar then reports a height of 0 while they are hidden.
  const int ids[] = {IDC_BTN_FIRST, IDC_BTN_PREV, IDC_BTN_NEXT, IDC_BTN_LAST, IDC_BTN_REF, IDC_BTN_VOICE,
                     IDC_BTN_AUTOVIEW, IDC_BTN_SELF, IDC_BTN_SEQ, IDC_BTN_PLAYINFO, IDC_BTN_EXIT, IDC_MOVE_EDIT,
                     IDC_BTN_DELAY};
  for (int id : ids) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_buttonBar ? SW_SHOW : SW_HIDE);
  }
  LayoutControls();
  Invalidate();
}

void CClientView::OnViewFullScreen() {
  if (m_pFrame) m_pFrame->ToggleFullScreen();
}

void CClientView::OnFileSave() {}

void CClientView::ClearGame() {
  // The Game Info shown is of the game that goes, and its pictures are about to be let go.
  if (m_gameInfoDlg != nullptr) {
    m_gameInfoDlg->GetBlackPicture().SetImage(nullptr);
    m_gameInfoDlg->GetWhitePicture().SetImage(nullptr);
    m_gameInfoDlg->EndDialog(IDCANCEL);
  }
  // Autoview and the queue are reset below, so the timer is stopped here rather than left to find
  // no work on its next tick.
  StopTimer();
  m_board.ResetBoard();
  m_comments.RemoveAll();
  m_refDiagrams.RemoveAll();
  m_delayQueue.Clear();
  // Open dialogs follow the new game: no delay set, no diagram to show.
  if (m_delayDlg != nullptr) m_delayDlg->ShowQueueDelay();
  if (m_diagramDlg != nullptr) m_diagramDlg->ShowNoDiagram();
  CString word, caption;
  LoadUiText("Commentary", word);
  caption.Format("< %s >", static_cast<const char*>(word));
  SetDlgItemText(IDC_COMMENT_CAPTION, caption);
  m_commentPane.Clear();
  // The pane was cleared directly, so the cached text can no longer be trusted until it is read
  // again.
  m_commentShownKnown = false;
  // Each new game starts with a fresh budget of relayed commentary and diagram bytes.
  m_relayTextBytes = 0;
  m_answerPane.Clear();
  SetClocks(0, 0, 0, 0, 0, 0);
  ResetPhotos();
  GetGameInfo().Reset();
  RefreshPlayerInfo();
  Invalidate();
  // Every state flag goes at once, the login included.
  m_stateFlags = 0;
  ResetAutoView();
  UpdateMoveCounter();
  // Forced, so the edit is emptied even over a half-typed number.
  ShowPositionInMoveEdit(true);
}

// ---- enabling ----

void CClientView::OnUpdateMoveBack(CCmdUI* ui) { ui->Enable(m_board.GetCurrentMove() > 0); }

void CClientView::OnUpdateMoveForward(CCmdUI* ui) { ui->Enable(m_board.IsBrowsing()); }

void CClientView::OnUpdateAutoView(CCmdUI* ui) {
  ui->Enable(m_board.IsBrowsing());
  ui->SetCheck(m_autoViewRunning != 0);
}

void CClientView::OnUpdateVoice(CCmdUI* ui) {
  ui->Enable(IsConnected() && !m_mediaAddress.IsEmpty());
  ui->SetCheck(IsVoicePlaying());
}

void CClientView::OnUpdateDelaySetup(CCmdUI* ui) {
  ui->Enable(IsDelayOffered());
  ui->SetCheck(m_delayDlg != nullptr);
}

void CClientView::OnUpdateGameInfo(CCmdUI* ui) { ui->Enable(IsConnected() && m_historyComplete); }

void CClientView::OnUpdateConnect(CCmdUI* ui) { ui->Enable(!IsConnected()); }

void CClientView::OnUpdateDisconnect(CCmdUI* ui) { ui->Enable(IsConnected()); }

void CClientView::OnUpdateFileOpen(CCmdUI* ui) { ui->Enable(!IsConnected()); }

// Saving needs at least one move in the queue, whatever the board shows.
void CClientView::OnUpdateFileSaveAs(CCmdUI* ui) { ui->Enable(m_delayQueue.GetMoveCount() >= 1); }

void CClientView::OnUpdateSequence(CCmdUI* ui) { ui->SetCheck(m_board.GetSequenceMode() != FALSE); }

void CClientView::OnUpdateCoordinate(CCmdUI* ui) { ui->SetCheck(m_coordinates != 0); }

void CClientView::OnUpdateButtonBar(CCmdUI* ui) { ui->SetCheck(m_buttonBar != 0); }

void CClientView::OnUpdateAlways(CCmdUI* ui) { (void)ui; }

void CClientView::OnUpdateUserMove(CCmdUI* ui) { ui->SetCheck(m_userMoveDlg != nullptr); }

void CClientView::OnUpdateGameDiagram(CCmdUI* ui) { ui->SetCheck(m_diagramDlg != nullptr); }

// Runs whenever the application is idle, and keeps the form buttons and the move edit in line with
// the board.
LRESULT CClientView::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  UpdateButtonStates();
  // A stone placed without a word (the board keeps its first change of the run to itself) is
  // caught here.
  ShowPositionInMoveEdit(false);
  return 0;
}

void CClientView::UpdateButtonStates() {
  // Before InitControls the buttons have no windows to update.
  if (!m_initialised) return;
  const bool back = m_board.GetCurrentMove() > 0;
  const bool forward = m_board.IsBrowsing() != FALSE;
  EnableButton(IDC_BTN_FIRST, back);
  EnableButton(IDC_BTN_PREV, back);
  EnableButton(IDC_BTN_NEXT, forward);
  EnableButton(IDC_BTN_LAST, forward);
  EnableButton(IDC_BTN_AUTOVIEW, forward);
  EnableButton(IDC_BTN_VOICE, IsConnected() && !m_mediaAddress.IsEmpty());
  EnableButton(IDC_BTN_DELAY, IsDelayOffered());
  EnableButton(IDC_BTN_PLAYINFO, IsConnected() && m_historyComplete);
}

CHoverButton* CClientView::FindButton(int id) {
  for (CHoverButton& button : m_buttons) {
    if (button.GetSafeHwnd() && button.GetDlgCtrlID() == id) return &button;
  }
  return nullptr;
}

void CClientView::EnableButton(int id, bool enable) {
  if (CHoverButton* button = FindButton(id)) {
    // EnableButton is called only when either the window's enabled state or the button's drawn
    // state disagrees with what is wanted. This spares a redraw on every tick and idle pass, yet
    // still repairs a window that is enabled but drawn disabled.
    if ((button->IsWindowEnabled() != FALSE) != enable || (button->GetDrawState() == CHoverButton::kDisabled) == enable)
      button->EnableButton(enable);
  }
}

// Enter in either edit runs its action. The key still reaches the form's base handling afterwards.
BOOL CClientView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    const HWND focus = ::GetFocus();
    if (focus != nullptr && focus == ::GetDlgItem(m_hWnd, IDC_QUESTION_EDIT)) {
      SendQuestion();
    } else if (focus != nullptr && focus == ::GetDlgItem(m_hWnd, IDC_MOVE_EDIT)) {
      JumpToTypedMove();
    }
  }
  return CFormView::PreTranslateMessage(msg);
}
