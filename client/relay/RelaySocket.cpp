/*
 * Reads lines and raw blocks from the relay server through one 64 KiB read-ahead buffer:
 * ReceiveByte refills it for line reads, ReceiveBlock drains it before reading the socket
 * directly, and Close empties it. While the socket would block, reads pause 100 ms (lines) or 1 ms
 * (blocks), each wait bounded by kWaitLimitMs from its own start. Failures are stored through
 * SetError as a code and its text. Connect comes first, then Login, which re-enables read and
 * close events; after that OnReceive hands each line to the owner through a sent WM_SOCKET_EVENT,
 * while the connect result alone is posted.
 */
#include "client/relay/RelaySocket.h"

#include <algorithm>
#include <cstring>

#include "client/widgets/TextUtilities.h"
#include "platform/time.h"
#include "platform/windows.h"

namespace {

struct ErrorDescription {
  DWORD code;
  const char* text;
};

// Searched by WinsockErrorText; a code not listed gets a fixed text instead.
constexpr ErrorDescription kWinsockErrors[] = {
    {10004, "Interrupted system call"},
    {10009, "Bad file number"},
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open files"},
    {10035, "Operation would block"},
    {10036, "Operation now in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Protocol not available"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported on socket"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported by protocol family"},
    {10048, "Address already in use"},
    {10049, "Can't assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Network dropped connection on reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket is already connected"},
    {10057, "Socket is not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references: can't splice"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No route to host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disc quota exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Network sub-system is unusable"},
    {10092, "WinSock DLL cannot support this application"},
    {10093, "WinSock not initialized"},
    {10101, "Disconnect"},
    {11001, "Host not found"},
    {11002, "Non-authoritative host not found"},
    {11003, "Non-recoverable error"},
    {11004, "Valid name, no data record of requested type"},
};

// The table's entry for a closed connection: SetReceiveError reports it when a receive finds the
// peer gone, and IsConnectionLost counts it as lost.
constexpr int kDisconnected = 10101;

// A text as one field of a protocol line: a line end would start a line of its own and "|"
// a field of its own, so neither may reach the server from what the user typed.
CString ProtocolField(const char* text) {
  CString field;
  // Drops the three characters and keeps the rest in order: "a|b\nc" becomes "abc"; a null text
  // gives an empty field.
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p != '\n' && *p != '\r' && *p != '|') field += *p;
  }
  return field;
}

// True once more than the wait limit has passed on the platform clock since start. Every wait
// counts from its own start whatever arrives meanwhile: a server that trickles bytes cannot hold
// the thread (and with it the window) for longer.
bool WaitExpired(DWORD start) { return GetTickCount() - start > CRelaySocket::kWaitLimitMs; }

}  // namespace

// Linear scan: 10061 gives "WinSock error 10061: Connection refused".
CString CRelaySocket::WinsockErrorText(DWORD code) {
  for (const ErrorDescription& entry : kWinsockErrors) {
    if (entry.code != code) continue;
    CString text;
    text.Format("WinSock error %d: %s", static_cast<int>(code), entry.text);
    return text;
  }
  return "Not a WinSock error";
}

bool CRelaySocket::IsConnectionLost() const {
  // kDisconnected is the code SetReceiveError gives to a peer that closed; the others are
  // WinSock's reset, abort, not-connected and shutdown errors.
  switch (m_errorCode) {
    case kDisconnected:
    case WSAENETRESET:
    case WSAECONNABORTED:
    case WSAECONNRESET:
    case WSAENOTCONN:
    case WSAESHUTDOWN: return true;
    default: return false;
  }
}

void CRelaySocket::SetError(BOOL winsock, DWORD code) {
  m_errorCode = code;
  if (winsock) {
    m_errorText = WinsockErrorText(code);
  } else if (code == kLoginFailed) {
    m_errorText = "Confirm user's id and password.";
  } else if (code == kReceiveTimeout) {
    m_errorText = "Receiving time exceed, Retry connection.";
  } else {
    // Own codes other than these two still store the code but leave the text empty.
    m_errorText.Empty();
  }
}

void CRelaySocket::SetReceiveError(int received) {
  // A peer that closed leaves no error number of its own behind (the last one is stale): say
  // what happened instead.
  const int error = received == 0 ? 0 : GetLastError();
  // A failed receive whose last error reads 0 is also reported as kDisconnected.
  SetError(kWinsockError, static_cast<DWORD>(error != 0 ? error : kDisconnected));
}

BOOL CRelaySocket::Connect(CWnd* owner, const char* address, u_short port) {
  Close();  // a reconnect never leaves the old socket behind
  m_owner = owner;
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(port);
  // inet_addr takes only dotted IPv4 text; a host name or malformed address gives INADDR_NONE and
  // is reported as WSAEINVAL before any socket is created.
  server.sin_addr.s_addr = static_cast<ULONG>(inet_addr(address != nullptr ? address : ""));
  if (server.sin_addr.s_addr == INADDR_NONE) {
    SetError(kWinsockError, WSAEINVAL);
    return FALSE;
  }
  const int bufferSize = kMaxLine;
  u_long blocking = 0;
  // The steps run in order and stop at the first failure, whose error GetLastError then reports;
  // FIONBIO with 0 asks for blocking mode, so the connect returns with its result.
  const bool ok = CAsyncSocket::Create(0, SOCK_STREAM, kAllEvents) &&
                  SetSockOpt(SO_RCVBUF, &bufferSize, sizeof bufferSize) &&
                  SetSockOpt(SO_SNDBUF, &bufferSize, sizeof bufferSize) &&
                  SetSockOpt(SO_RCVBUF, &bufferSize, sizeof bufferSize) && AsyncSelect(0) &&
                  IOCtl(FIONBIO, &blocking) &&
                  CAsyncSocket::Connect(reinterpret_cast<const sockaddr*>(&server), sizeof server) &&
                  AsyncSelect(0);
  if (!ok) SetError(kWinsockError, static_cast<DWORD>(GetLastError()));
  return ok ? TRUE : FALSE;
}

BOOL CRelaySocket::Login(const char* user, const char* password) {
  CString line;
  // Example: user "a|b" and password "x" give "ua|ab|x|C\n".
  line.Format("ua|%s|%s|%c\n", ProtocolField(user).GetString(), ProtocolField(password).GetString(), 'C');
  if (!Send(line, line.GetLength())) return FALSE;
  // Notifications are off while the reply is read here, so OnReceive does not take it; afterwards
  // reads and closes are switched back on whatever the reply.
  AsyncSelect(0);
  if (!ReadReply()) {
    SetError(kOwnError, kLoginFailed);
    return FALSE;
  }
  AsyncSelect(FD_READ | FD_CLOSE);
  // ReadReply has lowered the whole line, so "UA|OK" passes as well; anything else fails.
  if (std::strcmp(m_line, "ua|ok") != 0) {
    SetError(kOwnError, kLoginFailed);
    return FALSE;
  }
  // Lines that came in with the reply already sit in the read-ahead and are no longer in the
  // socket to be announced.
  NotifyReadAhead();
  return TRUE;
}

BOOL CRelaySocket::SendQuestion(const char* text) {
  CString line;
  line.Format("qc|%s\n", ProtocolField(text).GetString());
  return Send(line, line.GetLength());
}

BOOL CRelaySocket::ReadReply() {
  // One limit for the whole wait: lines that are not the reply do not prolong it.
  const DWORD start = GetTickCount();
  for (;;) {
    if (WaitExpired(start) || !ReadLineSince(start)) return FALSE;
    // Zero-filled, so a copy of 2 or 6 characters ends in NUL: "ua|ok" (5 bytes) gives "ok",
    // "xx|cancel" (9 bytes) gives "cancel"; a line under 5 bytes leaves it empty.
    char answer[7]{};
    if (m_lineLength >= 9) {
      std::memcpy(answer, m_line + 3, 6);
    } else if (m_lineLength >= 5) {
      std::memcpy(answer, m_line + 3, 2);
    }
    // Only the first two characters are lowered: "OK" matches, while "CANCEL" becomes "caNCEL" and
    // does not.
    StrLower(answer, 2);
    if (std::strcmp(answer, "ok") == 0) {
      // The whole line is lowered for the caller, which compares it with "ua|ok".
      StrLower(m_line, m_lineLength);
      return TRUE;
    }
    // A cancel ends the wait as a failure without setting an error.
    if (std::strcmp(answer, "cancel") == 0) return FALSE;
    // Not the reply: an ordinary relay line that came first.
    NotifyOwner(kEventLine, TRUE);
  }
}

// Each call gets its own full wait limit.
BOOL CRelaySocket::ReadLine() { return ReadLineSince(GetTickCount()); }

BOOL CRelaySocket::ReadLineSince(DWORD start) {
  // Reset first, so a failed read leaves only the partial line, terminated.
  m_lineLength = 0;
  m_line[0] = '\0';
  // At most kMaxLine bytes; m_line has one byte more for the terminator, and 65536 bytes without
  // LF are returned as a complete line.
  while (m_lineLength < kMaxLine) {
    char byte = 0;
    const int received = ReceiveByte(&byte);
    if (received == 1) {
      if (byte == '\n') break;
      m_line[m_lineLength++] = byte;
      continue;
    }
    // 0 is the peer closing and any error other than would-block is a failure; only would-block
    // goes on waiting.
    if (received == 0 || GetLastError() != WSAEWOULDBLOCK) {
      m_line[m_lineLength] = '\0';
      SetReceiveError(received);
      return FALSE;
    }
    if (WaitExpired(start)) {
      m_line[m_lineLength] = '\0';
      SetError(kOwnError, kReceiveTimeout);
      return FALSE;
    }
    // The limit is checked only after a try, so a timeout is noticed up to about 100 ms late.
    Sleep(100);
  }
  m_line[m_lineLength] = '\0';
  return TRUE;
}

BOOL CRelaySocket::ReceiveBlock(void* buffer, int count) {
  // A negative count or one above 16 MiB is refused as WSAEMSGSIZE before anything is read.
  if (count < 0 || count > kMaxBlockBytes) {
    SetError(kWinsockError, WSAEMSGSIZE);
    return FALSE;
  }
  char* bytes = static_cast<char*>(buffer);
  const DWORD start = GetTickCount();  // one limit for the whole block
  // Bytes already pulled into the read-ahead by line reads come first, in order: with 100
  // buffered, a 300-byte block leaves 200 for Receive.
  int got = TakeBuffered(bytes, count);
  while (got < count) {
    const int received = Receive(bytes + got, count - got);
    if (received > 0) {
      got += received;
      continue;
    }
    if (received == 0 || GetLastError() != WSAEWOULDBLOCK) {
      SetReceiveError(received);
      return FALSE;
    }
    if (WaitExpired(start)) {
      SetError(kOwnError, kReceiveTimeout);
      return FALSE;
    }
    // The shortest pause: the thread does not spin, and a hand-driven clock moves on.
    Sleep(1);
  }
  return TRUE;
}

BOOL CRelaySocket::Send(const char* text, int length) {
  if (!IsOpen()) return FALSE;
  const int sent = CAsyncSocket::Send(text, length);
  // SOCKET_ERROR is below any length of 0 or more, so it fails here just as a partial send does.
  if (sent < length) {
    SetError(kWinsockError, static_cast<DWORD>(GetLastError()));
    return FALSE;
  }
  return TRUE;
}

int CRelaySocket::GetPendingBytes() {
  u_long pending = 0;
  if (!IOCtl(FIONREAD, &pending)) return -1;
  // Example: 10 bytes waiting in the socket and 5 in the read-ahead give 15.
  return static_cast<int>(pending) + (m_readAheadEnd - m_readAheadStart);
}

void CRelaySocket::Close() {
  // Emptying the read-ahead keeps bytes from an old connection from being read as the new one's.
  m_readAheadStart = m_readAheadEnd = 0;
  CAsyncSocket::Close();
}

int CRelaySocket::ReceiveByte(char* byte) {
  // Refilled only once empty, with one receive of up to 64 KiB; 0 or SOCKET_ERROR is passed on and
  // the buffer stays empty.
  if (m_readAheadStart == m_readAheadEnd) {
    const int received = Receive(m_readAhead.get(), kReadAheadBytes);
    if (received <= 0) return received;
    m_readAheadStart = 0;
    m_readAheadEnd = received;
  }
  *byte = m_readAhead[static_cast<size_t>(m_readAheadStart++)];
  return 1;
}

int CRelaySocket::TakeBuffered(char* destination, int count) {
  // Capped at what the buffer holds; a count of 0 or an empty buffer moves nothing.
  const int taken = std::min(count, m_readAheadEnd - m_readAheadStart);
  if (taken <= 0) return 0;
  std::memcpy(destination, m_readAhead.get() + m_readAheadStart, static_cast<size_t>(taken));
  m_readAheadStart += taken;
  return taken;
}

void CRelaySocket::NotifyReadAhead() {
  // GetPendingBytes counts the read-ahead, so OnReceive still reads a line on this event even when
  // the socket itself is empty.
  if (m_readAheadStart != m_readAheadEnd) PostEvent(FD_READ);
}

void CRelaySocket::DeliverReadAhead() {
  // The owner may close the socket while it handles a line; then nothing more is delivered.
  while (IsOpen() && m_readAheadStart != m_readAheadEnd) NotifyOwner(kEventLine, ReadLine());
}

void CRelaySocket::NotifyOwner(int event, BOOL success) {
  if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr) {
    // SendMessage returns only after the owner has handled the event; with no owner, or an owner
    // whose window is gone, nothing is sent.
    m_owner->SendMessage(WM_SOCKET_EVENT, static_cast<WPARAM>(event), success);
  }
}

void CRelaySocket::OnReceive(int error) {
  // Nothing pending, or a failed count (-1), ends here without notifying the owner.
  if (GetPendingBytes() <= 0) return;
  BOOL ok = FALSE;
  if (error != 0) {
    SetError(kWinsockError, static_cast<DWORD>(error));
  } else {
    ok = ReadLine();
  }
  // Sent, not posted: the line buffer must still hold this line while the owner works on it.
  NotifyOwner(kEventLine, ok);
  // If the owner closed the socket while handling the line, Close has emptied the read-ahead and
  // nothing more is asked for.
  if (IsOpen()) NotifyReadAhead();
}

void CRelaySocket::OnConnect(int error) {
  if (error != 0) {
    SetError(kWinsockError, static_cast<DWORD>(error));
  } else {
    AsyncSelect(0);
  }
  if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr) {
    // lParam is 1 only for a connect without error; any error is stored before the message is
    // posted.
    m_owner->PostMessage(WM_SOCKET_EVENT, kEventConnect, error == 0);
  }
}

void CRelaySocket::OnClose(int error) {
  // Buffered lines reach the owner before the close event, which is sent with success TRUE even
  // when an error has just been stored.
  DeliverReadAhead();
  if (error != 0) SetError(kWinsockError, static_cast<DWORD>(error));
  NotifyOwner(kEventClose, TRUE);
}
