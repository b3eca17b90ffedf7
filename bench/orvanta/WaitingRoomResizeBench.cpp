// A person resizing Orvanta's frame while the waiting room shows a busy lobby: 300 users, 60 game
// rooms and a page of chat. Each iteration is one resize laid out and painted; the counters split
// the layout from the paints. On an X server, each resize lasts until the server has the picture.
#include <benchmark/benchmark.h>


#include <platform/files.h>
#include <platform/messageloop.h>
#include <platform/registry.h>
#include <platform/resources.h>

#include "bench/support/ResizeLoop.h"
#include "orvanta/app/MainFrame.h"
#include "orvanta/lobby/TirvoDListView.h"
#include "orvanta/resources/OrvantaResources.h"
// Xlib comes with it: after the program's headers.
#include "bench/support/OnXServer.h"

namespace {

CString Users(int count) {
  static const char* const kGrades[] = {"18K", "3K", "*1K", "1D", "5D", "*3D", "Pro1D", "Pro9D", "10K", "7D"};
  CString payload;
  payload.Format("|1|x|%d|", count);
  for (int i = 0; i < count; ++i) payload.AppendFormat("%d|user%04d|Name %d|%s|", i % 7, i, i, kGrades[(i * 7) % 10]);
  return payload;
}

CString Rooms(int count) {
  CString payload;
  payload.Format("|1|x|%d|", count);
  for (int i = 0; i < count; ++i)
    payload.AppendFormat("%d|Room %d|x|user%04d|x|3K|x|user%04d|x|1D|2|%d|%d|1|3K|", 11 + i, i, 2 * i, 2 * i + 1,
                         (i * 13) % 250, 1 + i % 4);
  return payload + "R2|";
}

// Orvanta's frame made headless with the waiting room showing the lobby; view is null when the
// frame or the view could not be made.
struct LobbyFrame {
  LobbyFrame() {
    ::SetCurrentDirectory(folder.Path().c_str());
    CServerAddress address;
    address.m_strHost = "127.0.0.1";
    address.m_nPort = 1;
    frame = new CMainFrame(address);
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
      frame = nullptr;
      return;
    }
    frame->ShowWindow(SW_SHOW);
    CFieldTokenizer waitingRooms(CString("|4|1|Free|2|Dan room|3|Kyu room|5|Pro|"));
    frame->OnWaitingRoomList(waitingRooms);
    frame->RememberWaitingRoom(2, "R2", "Dan room");
    frame->SwitchView(CMainFrame::kWaitingRoomView);
    view = frame->GetWaitingRoomView();
    if (view == nullptr) return;
    view->OnUserList(Users(300));
    view->OnRoomList(Rooms(60));
    for (int i = 0; i < 40; ++i) {
      CString line;
      line.Format("|R2|x|user%04d|a|b|Line %d of the lobby's chat, long enough to wrap in a narrow pane.|", i, i);
      view->AddChatLine(line);
    }
    platform::PumpMessages();
  }
  ~LobbyFrame() {
    if (frame) frame->DestroyWindow();
    platform::PumpMessages();
  }
  static platform::ResourceModule& Module() {
    static platform::ResourceModule& module = platform::CreateResourceModule("orvanta-waiting-room-bench");
    return module;
  }
  platform::ScopedPlatformHome home;
  platform::TempDir folder;
  bool registered{(RegisterOrvantaResources(Module().Handle()), true)};
  platform::ResourceScope resources{Module().Handle()};
  CMainFrame* frame{nullptr};
  CTirvoDListView* view{nullptr};
};

void BM_ResizeWaitingRoomWithALobby(benchmark::State& state) {
  LobbyFrame lobby;
  if (!lobby.view) return state.SkipWithError("no waiting room view");
  benchsupport::RunResizes(state, *lobby.frame, SIZE{1000, 740}, SIZE{840, 620}, [&] {
    CRect rooms;
    lobby.view->GetRoomList().GetWindowRect(&rooms);
    return rooms;
  });
}
BENCHMARK(BM_ResizeWaitingRoomWithALobby)->Unit(benchmark::kMillisecond);

// The same on a private X server (argument 1: pixels through shared memory, 0: through the
// connection), between 1000x740 and 840x680: each iteration is asked by the server's side and
// lasts until the server has taken the last of the new picture.
void BM_ResizeWaitingRoomOnTheXServer(benchmark::State& state) {
  LobbyFrame lobby;
  if (!lobby.view) return state.SkipWithError("no waiting room view");
  benchsupport::OnXServer server(state.range(0) != 0);
  if (!server.Ready()) return benchsupport::OnXServer::Skip(state);
  benchsupport::RunServerResizes(state, server.Name(), lobby.frame->GetSafeHwnd(), SIZE{1000, 740},
                                 SIZE{840, 680});
}
BENCHMARK(BM_ResizeWaitingRoomOnTheXServer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
