/*
 * A loopback TCP peer that talks to one client at a time in the game server's record format, each
 * record framed as ESC TAB body ESC LF. A background thread polls a wake pipe and either the
 * listening socket or the client socket, cuts incoming bytes into records, logs them, checks them
 * against a PlaceModel and queues replies chosen by their (major, minor) codes. Replies and
 * unasked sends wait in one queue with due times and are written when due; the written bytes are
 * parsed back so the PlaceModel also sees what the client was told. Every public method takes the
 * mutex, and those that give the thread new work write a byte to the wake pipe so poll returns at
 * once.
 */
#include "GameServerPeer.h"

#include "peers/orvanta/PlaceModel.h"

#include "peers/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

// Both markers frame records in each direction, and both scanners search for them to find record
// bounds.
const std::string kStart = "\x1b\t";
const std::string kEnd = "\x1b\n";

// Splits a record body at its first five "/"; the rest is the payload, "/" and all.
PeerRecord ParseBody(const std::string& body) {
  // Example: "0/5/1/1/0/|a/b|" gives sender "0", length "5", major "1", minor "1", flag "0",
  // payload "|a/b|". With fewer slashes, the last field reached takes the rest and the later
  // fields stay empty. Length is never checked against the payload.
  PeerRecord record;
  std::string* header[] = {&record.sender, &record.length, &record.major, &record.minor, &record.flag};
  std::size_t from = 0;
  for (std::string* field : header) {
    const std::size_t slash = body.find('/', from);
    if (slash == std::string::npos) {
      *field = body.substr(from);
      return record;
    }
    *field = body.substr(from, slash - from);
    from = slash + 1;
  }
  record.payload = body.substr(from);
  return record;
}

// Loops over partial sends and gives up on an error or zero without reporting it; MSG_NOSIGNAL
// makes a closed client yield an error instead of SIGPIPE.
void SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0)
      return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

// Compares text, so a record whose major reads "01" does not match 1.
bool PeerRecord::Is(int majorCode, int minorCode) const {
  return major == std::to_string(majorCode) && minor == std::to_string(minorCode);
}

GameServerPeer::GameServerPeer() : GameServerPeer(0) {}

GameServerPeer::GameServerPeer(unsigned short port) : m_places(std::make_unique<PlaceModel>()) {
  if (port == 0) {
    m_listenFd = ListenOnLoopback(m_port, "game server peer");
  } else {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // SO_REUSEADDR lets a port that was just freed be bound again; if any step fails the socket is
    // closed before throwing.
    if (m_listenFd < 0 || ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) < 0 ||
        ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || ::listen(m_listenFd, 4) < 0) {
      if (m_listenFd >= 0)
        ::close(m_listenFd);
      throw std::runtime_error("game server peer: cannot listen on port " + std::to_string(port));
    }
    m_port = port;
  }
  // Nonblocking so the drain loop in Serve stops once the pipe is empty.
  if (::pipe2(m_wakeFds, O_CLOEXEC | O_NONBLOCK) < 0) {
    ::close(m_listenFd);
    throw std::runtime_error("game server peer: pipe failed");
  }
  // Default answers to the hello (0,1) and login (1,1) records, set before the thread starts;
  // tests may replace them or remove them with NoReply.
  ReplyAlways(0, 1, {{HelloReply(), 0}});
  ReplyAlways(1, 1, {{LoginAccepted(), 0}});
  m_thread = std::thread([this] { Serve(); });
}

GameServerPeer::~GameServerPeer() {
  {
    // The flag is set under the lock and then the pipe is written, so Serve wakes from poll and
    // sees it; the join comes before any descriptor the thread uses is closed.
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  const char wake = 1;
  (void)!::write(m_wakeFds[1], &wake, 1);
  m_thread.join();
  if (m_clientFd >= 0)
    ::close(m_clientFd);
  ::close(m_listenFd);
  ::close(m_wakeFds[0]);
  ::close(m_wakeFds[1]);
}

std::string GameServerPeer::Address() const { return "127.0.0.1:" + std::to_string(m_port); }

// Example: Record(1, 1, "|x|y|", "0") gives ESC TAB "0/5/1/1/0/|x|y|" ESC LF, where 5 is the
// payload's byte count.
std::string GameServerPeer::Record(int major, int minor, const std::string& payload, const std::string& flag) {
  return kStart + "0/" + std::to_string(payload.size()) + "/" + std::to_string(major) + "/" +
         std::to_string(minor) + "/" + flag + "/" + payload + kEnd;
}

std::string GameServerPeer::HelloReply() { return Record(0, 1, "|OK|"); }

std::string GameServerPeer::LoginAccepted(const std::string& role, const std::string& notice) {
  return Record(1, 1, "|" + role + "|" + notice + "|");
}

std::string GameServerPeer::LoginRefused(const std::string& reason, const std::string& text) {
  return Record(1, 1, "|" + reason + "|" + text + "|", "0");
}

std::string GameServerPeer::WaitingRoomList(const std::vector<std::string>& rooms) {
  // Example: rooms {"a", "b"} give the payload "|2|a|b|".
  std::string payload = "|" + std::to_string(rooms.size()) + "|";
  for (const std::string& room : rooms)
    payload += room + "|";
  return Record(0, 2, payload);
}

void GameServerPeer::ReplyOnce(int major, int minor, std::vector<PeerPiece> pieces) {
  std::lock_guard lock(m_mutex);
  // Queued per code in order; each entry answers one matching record and takes precedence over
  // computed and standing replies.
  m_onceReplies[{major, minor}].push_back(std::move(pieces));
}

void GameServerPeer::ReplyAlways(int major, int minor, std::vector<PeerPiece> pieces) {
  std::lock_guard lock(m_mutex);
  // Replaces any standing reply for the code, where AddToReply appends to it.
  m_alwaysReplies[{major, minor}] = std::move(pieces);
}

void GameServerPeer::AddToReply(int major, int minor, std::vector<PeerPiece> pieces) {
  std::lock_guard lock(m_mutex);
  std::vector<PeerPiece>& reply = m_alwaysReplies[{major, minor}];
  reply.insert(reply.end(), pieces.begin(), pieces.end());
}

void GameServerPeer::ReplyComputed(int major, int minor, ReplyMaker make) {
  std::lock_guard lock(m_mutex);
  m_computedReplies[{major, minor}] = std::move(make);
}

void GameServerPeer::NoReply(int major, int minor) {
  std::lock_guard lock(m_mutex);
  // Removes all three reply kinds for the code, including the default hello and login answers.
  m_onceReplies.erase({major, minor});
  m_alwaysReplies.erase({major, minor});
  m_computedReplies.erase({major, minor});
}

void GameServerPeer::Send(std::vector<PeerPiece> pieces) {
  {
    std::lock_guard lock(m_mutex);
    // Goes after everything already queued, so it never overtakes a pending reply.
    QueuePieces(std::move(pieces));
  }
  const char wake = 1;
  (void)!::write(m_wakeFds[1], &wake, 1);
}

void GameServerPeer::SendOnCue(const std::string& cue, std::vector<PeerPiece> pieces) {
  std::lock_guard lock(m_mutex);
  // Held pieces stay out of the queue until Cue is called with the same cue; several holds under
  // one cue keep their order.
  m_cueHolds[cue].push_back(std::move(pieces));
}

int GameServerPeer::Cue(const std::string& cue) {
  std::vector<std::vector<PeerPiece>> holds;
  {
    std::lock_guard lock(m_mutex);
    auto found = m_cueHolds.find(cue);
    if (found == m_cueHolds.end())
      return 0;
    // The holds leave the map entirely, so a second Cue with the same name returns 0.
    holds.swap(found->second);
    m_cueHolds.erase(found);
    for (std::vector<PeerPiece>& pieces : holds)
      QueuePieces(std::move(pieces));
  }
  const char wake = 1;
  (void)!::write(m_wakeFds[1], &wake, 1);
  return static_cast<int>(holds.size());
}

int GameServerPeer::CueHolds(const std::string& cue) const {
  std::lock_guard lock(m_mutex);
  auto found = m_cueHolds.find(cue);
  return found == m_cueHolds.end() ? 0 : static_cast<int>(found->second.size());
}

void GameServerPeer::CloseConnection() {
  {
    std::lock_guard lock(m_mutex);
    // Serve ends the connection only once the queue is empty, so replies already queued still go
    // out first.
    m_closeRequested = true;
  }
  const char wake = 1;
  (void)!::write(m_wakeFds[1], &wake, 1);
}

void GameServerPeer::SetPlaceCheck(PlaceCheck check) {
  std::lock_guard lock(m_mutex);
  m_placeCheck = check;
}

std::vector<std::string> GameServerPeer::PlaceFaults() const {
  std::lock_guard lock(m_mutex);
  return m_placeFaults;
}

int GameServerPeer::ShareConnection() const {
  std::lock_guard lock(m_mutex);
  // The duplicate belongs to the caller, who must close it; -1 when no client is connected.
  return m_clientFd >= 0 ? ::fcntl(m_clientFd, F_DUPFD_CLOEXEC, 0) : -1;
}

std::vector<PeerRecord> GameServerPeer::Records() const {
  std::lock_guard lock(m_mutex);
  return m_records;
}

std::vector<PeerRecord> GameServerPeer::RecordsSince(std::size_t from) const {
  std::lock_guard lock(m_mutex);
  return from < m_records.size() ? std::vector<PeerRecord>(m_records.begin() + static_cast<std::ptrdiff_t>(from), m_records.end())
                                 : std::vector<PeerRecord>();
}

std::vector<PeerRecord> GameServerPeer::WrittenSince(std::size_t from) const {
  std::lock_guard lock(m_mutex);
  return from < m_writtenRecords.size()
             ? std::vector<PeerRecord>(m_writtenRecords.begin() + static_cast<std::ptrdiff_t>(from), m_writtenRecords.end())
             : std::vector<PeerRecord>();
}

std::size_t GameServerPeer::RecordCount() const {
  std::lock_guard lock(m_mutex);
  return m_records.size();
}

bool GameServerPeer::WaitForRecords(std::size_t count, int timeoutMs) const {
  std::unique_lock lock(m_mutex);
  // Serve notifies m_changed on every pass of its loop; false means the count was not reached
  // before the timeout.
  return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_records.size() >= count; });
}

int GameServerPeer::ConnectionCount() const {
  std::lock_guard lock(m_mutex);
  return m_connections;
}

bool GameServerPeer::ClientClosed() const {
  std::lock_guard lock(m_mutex);
  return m_clientClosed;
}

bool GameServerPeer::AllSent() const {
  std::lock_guard lock(m_mutex);
  return m_outgoing.empty();
}

// Called with the mutex held.
void GameServerPeer::QueuePieces(std::vector<PeerPiece> pieces) {
  // Delays add up and start from the later of now and the last queued due time, so order holds.
  // Example: with the last entry due at now+300 ms, pieces with delays 0 and 50 become due at
  // now+300 and now+350.
  Clock::time_point due = Clock::now();
  if (!m_outgoing.empty())
    due = std::max(due, m_outgoing.back().due);
  for (PeerPiece& piece : pieces) {
    due += std::chrono::milliseconds(piece.delayMs);
    m_outgoing.push_back({due, std::move(piece.bytes)});
  }
}

int GameServerPeer::PollTimeoutMs() const {
  if (m_outgoing.empty())
    return 50;
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(m_outgoing.front().due - Clock::now());
  // Capped at 50 ms and never negative: 0 when the front piece is already due.
  return static_cast<int>(std::clamp<long long>(wait.count(), 0, 50));
}

void GameServerPeer::Serve() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    // Only the listener is polled while no client is connected, so a second client waits in the
    // backlog until the first connection ends.
    pollfd entries[2] = {{m_wakeFds[0], POLLIN, 0}, {m_clientFd >= 0 ? m_clientFd : m_listenFd, POLLIN, 0}};
    const int timeout = PollTimeoutMs();
    lock.unlock();
    ::poll(entries, 2, timeout);
    lock.lock();
    char drain[64];
    // The pipe only wakes poll; its bytes carry nothing and are all discarded.
    while (::read(m_wakeFds[0], drain, sizeof drain) > 0) {
    }
    if (m_stopping)
      break;
    // Hang-ups and errors also set revents; ReadClient then sees zero or an error and ends the
    // connection.
    if (entries[1].revents != 0) {
      if (m_clientFd >= 0)
        ReadClient();
      else
        AcceptNext();
    }
    WriteDue();
    if (m_closeRequested && m_outgoing.empty() && m_clientFd >= 0)
      EndConnection();
    m_changed.notify_all();
  }
}

void GameServerPeer::AcceptNext() {
  // TCP_NODELAY keeps small records from being held back; per-connection state is reset, while
  // m_records and m_writtenRecords carry over and are told apart by their connection index.
  const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0)
    return;
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  m_clientFd = fd;
  m_inbox.clear();
  m_ordinals.clear();
  m_places->Reset();
  m_written.clear();
  m_clientClosed = false;
  m_closeRequested = false;
  ++m_connections;
}

void GameServerPeer::ReadClient() {
  char buffer[4096];
  // Zero bytes means the client closed; EAGAIN, EWOULDBLOCK and EINTR leave the connection open.
  const ssize_t n = ::recv(m_clientFd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n > 0) {
    m_inbox.append(buffer, static_cast<std::size_t>(n));
    ParseRecords();
    return;
  }
  if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    m_clientClosed = true;
    EndConnection();
  }
}

void GameServerPeer::ParseRecords() {
  for (;;) {
    // Bytes before a start marker are thrown away; an unfinished record is kept from its start
    // until more bytes arrive.
    const std::size_t start = m_inbox.find(kStart);
    if (start == std::string::npos) {
      // Keep a lone trailing ESC: it may be the first half of the next record's start.
      m_inbox.erase(0, m_inbox.empty() || m_inbox.back() != '\x1b' ? m_inbox.size() : m_inbox.size() - 1);
      return;
    }
    const std::size_t end = m_inbox.find(kEnd, start + kStart.size());
    if (end == std::string::npos) {
      m_inbox.erase(0, start);
      return;
    }
    PeerRecord record = ParseBody(m_inbox.substr(start + kStart.size(), end - start - kStart.size()));
    // The first connection is index 0, since AcceptNext has already counted this one.
    record.connection = m_connections - 1;
    record.raw = m_inbox.substr(start, end + kEnd.size() - start);
    m_inbox.erase(0, end + kEnd.size());
    m_records.push_back(record);
    // The place check runs before the reply is queued, so it sees the client's record before
    // anything the reply will cause.
    CheckPlace(record);
    Answer(record);
  }
}

void GameServerPeer::Answer(const PeerRecord& record) {
  Key key{std::atoi(record.major.c_str()), std::atoi(record.minor.c_str())};
  // Codes that do not read back the same, such as "01" or "x", are logged but get no reply and no
  // ordinal.
  if (std::to_string(key.first) != record.major || std::to_string(key.second) != record.minor)
    return;
  // Counts from 1 per code, and restarts for each connection because AcceptNext clears m_ordinals.
  const int ordinal = ++m_ordinals[key];
  auto once = m_onceReplies.find(key);
  if (once != m_onceReplies.end() && !once->second.empty()) {
    std::vector<PeerPiece> pieces = std::move(once->second.front());
    once->second.pop_front();
    QueuePieces(std::move(pieces));
    return;
  }
  auto computed = m_computedReplies.find(key);
  if (computed != m_computedReplies.end()) {
    QueuePieces(computed->second(record, ordinal));
    return;
  }
  auto always = m_alwaysReplies.find(key);
  if (always != m_alwaysReplies.end())
    QueuePieces(always->second);
}

void GameServerPeer::WriteDue() {
  // Pieces queued with no client connected stay queued and go out after the next accept, once due.
  if (m_clientFd < 0)
    return;
  const Clock::time_point now = Clock::now();
  while (!m_outgoing.empty() && m_outgoing.front().due <= now) {
    SendAll(m_clientFd, m_outgoing.front().bytes);
    WatchWritten(m_outgoing.front().bytes);
    m_outgoing.pop_front();
  }
}

// Called with the mutex held.
void GameServerPeer::CheckPlace(const PeerRecord& record) {
  if (m_placeCheck == PlaceCheck::kOff)
    return;
  // Any fault is kept for PlaceFaults whenever checking is on; only kReport also passes it to
  // ReportPlaceFault.
  const std::optional<std::string> fault = m_places->OnClientRecord(record);
  if (!fault)
    return;
  m_placeFaults.push_back(*fault);
  if (m_placeCheck == PlaceCheck::kReport)
    ReportPlaceFault(*fault);
}

// The records the client is sent move it from place to place. Called with the mutex held.
void GameServerPeer::WatchWritten(const std::string& bytes) {
  // Uses the same framing and carry-over as ParseRecords; a record split across two writes is
  // parsed when its end arrives.
  m_written += bytes;
  for (;;) {
    const std::size_t start = m_written.find(kStart);
    const std::size_t end = start == std::string::npos ? start : m_written.find(kEnd, start + kStart.size());
    if (start == std::string::npos) {
      m_written.erase(0, m_written.empty() || m_written.back() != '\x1b' ? m_written.size() : m_written.size() - 1);
      return;
    }
    if (end == std::string::npos) {
      m_written.erase(0, start);
      return;
    }
    PeerRecord record = ParseBody(m_written.substr(start + kStart.size(), end - start - kStart.size()));
    record.connection = m_connections - 1;
    m_places->OnServerRecord(record);
    m_writtenRecords.push_back(std::move(record));
    m_written.erase(0, end + kEnd.size());
  }
}

void GameServerPeer::EndConnection() {
  ::shutdown(m_clientFd, SHUT_RDWR);
  ::close(m_clientFd);
  m_clientFd = -1;
  // Queued pieces and any unfinished incoming record are dropped; m_clientClosed is left alone, so
  // it turns true only when the client itself closes.
  m_outgoing.clear();
  m_closeRequested = false;
  m_inbox.clear();
}
