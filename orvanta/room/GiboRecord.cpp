/*
 * Keeps a game record as separate texts (header, black and white players, result, root properties,
 * setup stones and move list) and joins them into one parenthesised text, with LF line breaks for
 * a string or CRLF for a file. The texts are filled piece by piece, from the server's
 * ";"-separated text, or by scanning a whole record text or file with CSgfScanner. m_nodes indexes
 * the nodes inside m_moves, and it is reassigned or appended each time m_moves changes, because
 * reading, counting and removing moves all go through it. m_moveCursor (over nodes) and
 * m_setupCursor (a byte offset into the setup text) hold the replay position between calls to
 * GetMove and GetSetupStone.
 */
#include "orvanta/room/GiboRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <platform/files.h>

#include "orvanta/connection/FieldTokenizer.h"
#include "orvanta/room/SgfScanner.h"

namespace {

// Used for a fresh record, and for a parsed root that has no closed SZ.
constexpr char kStandardHeader[] = ";FF[4]GM[1]SZ[19]";
// The setup property with no values; BuildText leaves the setup out when it is exactly this.
constexpr char kEmptySetup[] = "AB";
constexpr short kFirstSetupPoint = 3;  // just after "AB["
constexpr int kNodesPerLine = 4;
// Server fields 0 to 10 are the header, players, result and root; field 11, when present, is the
// setup.
constexpr int kServerFieldsWithoutSetup = 11;

std::string_view View(const CString& text) { return text.str(); }

CString FromView(std::string_view text) { return CString(text); }

// Clamps instead of wrapping, so 40000 becomes 32767.
short ToShort(std::int64_t value) { return static_cast<short>(std::clamp<std::int64_t>(value, -32768, 32767)); }

LONG ToLong(std::int64_t value) {
  return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                    std::numeric_limits<LONG>::max()));
}

// The property text from its name to the "]" of its first value; empty when it is absent or its
// value is never closed.
CString FirstPropertyText(std::string_view text, std::string_view name) {
  CSgfScanner::Property property;
  if (!CSgfScanner::FindProperty(text, name, property)) return CString();
  if (property.value.data() + property.value.size() >= text.data() + text.size()) return CString();
  return FromView(property.first);
}

// Removes every CR and LF anywhere in the text, not just at its ends.
CString WithoutLineBreaks(const CString& text) {
  CString result(text);
  result.Remove('\r');
  result.Remove('\n');
  return result;
}

// A move list with the server's "|" between nodes made ";" and line breaks dropped. Neither byte
// can be the second byte of a double-byte character, so the text is walked byte by byte.
CString MoveListText(const CString& moves) {
  const std::string& from = moves.str();
  // The output can never be longer than the input, so a buffer of equal size suffices. "a|\r\nb"
  // becomes "a;b".
  std::string text(from.size(), '\0');
  char* out = text.data();
  for (char ch : from) {
    *out = ch == '|' ? ';' : ch;
    out += ch != '\r' && ch != '\n';  // without a branch: this loop reads every move list
  }
  // Cut to the bytes actually written.
  text.resize(static_cast<std::size_t>(out - text.data()));
  return CString(text);
}

}  // namespace

CGiboRecord::CGiboRecord() = default;

// The copy keeps the other record's cursor positions.
CGiboRecord::CGiboRecord(const CGiboRecord& other)
    : CObject(), m_moveCursor(other.m_moveCursor), m_setupCursor(other.m_setupCursor), m_header() {
  CopyTexts(other);
}

// Unlike the copy constructor, assignment puts both cursors back at their starts.
CGiboRecord CGiboRecord::operator=(const CGiboRecord& other) {
  if (this != &other) CopyTexts(other);
  m_moveCursor = 0;
  m_setupCursor = kFirstSetupPoint;
  return *this;
}

// The header and the cursors are left for the caller to set.
void CGiboRecord::CopyTexts(const CGiboRecord& other) {
  m_moves = other.m_moves;
  m_setup = other.m_setup;
  m_root = other.m_root;
  m_result = other.m_result;
  m_whitePlayer = other.m_whitePlayer;
  m_blackPlayer = other.m_blackPlayer;
  m_nodes = other.m_nodes;
}

// An empty record: the standard header, a bare "AB" setup, and both cursors at their starts.
void CGiboRecord::Reset() {
  m_moveCursor = 0;
  m_setupCursor = kFirstSetupPoint;
  m_moves.Empty();
  m_setup = kEmptySetup;
  m_root.Empty();
  m_result.Empty();
  m_whitePlayer.Empty();
  m_blackPlayer.Empty();
  m_header = kStandardHeader;
  m_nodes.Clear();
}

// ---- Building a record ----

CString CGiboRecord::PlayerText(const char* name, const CString& a, const CString& b, const CString& c,
                                const CString& d) {
  // "PB" with x, y, z and w gives "PB[x:y:z:w]"; SplitPlayer takes it apart again.
  return CString(name) + "[" + a + ":" + b + ":" + c + ":" + d + "]";
}

void CGiboRecord::SetBlackPlayer(const CString& a, const CString& b, const CString& c, const CString& d) {
  m_blackPlayer = PlayerText("PB", a, b, c, d);
}

void CGiboRecord::SetWhitePlayer(const CString& a, const CString& b, const CString& c, const CString& d) {
  m_whitePlayer = PlayerText("PW", a, b, c, d);
}

void CGiboRecord::SetResult(const CString& result) { m_result = result; }

void CGiboRecord::SetRootInfo(const CString& time, const CString& overtime, const CString& date,
                              const CString& komi, const CString& handicap) {
  // Fixed order TM, OT, DT, KM, HA; the getters find each property by name, not by position.
  m_root = "TM[" + time + "]OT[" + overtime + "]DT[" + date + "]KM[" + komi + "]HA[" + handicap + "]";
}

// Appends "[xy]"; returns FALSE and changes nothing when IsSetupFull reports full.
BOOL CGiboRecord::AddSetupStone(const CString& xy) {
  if (IsSetupFull()) return FALSE;
  m_setup += "[" + xy + "]";
  return TRUE;
}

BOOL CGiboRecord::AppendMove(const CString& move, const CString& time) {
  if (IsMoveListFull()) return FALSE;
  // The old length is where the new ";" begins, so the node list indexes the new node from there:
  // with 10 bytes of moves the node starts at 10.
  std::size_t oldLength = static_cast<std::size_t>(m_moves.GetLength());
  m_moves += ";" + move + time;
  m_nodes.Append(View(m_moves), oldLength);
  return TRUE;
}

void CGiboRecord::RemoveLastMove() {
  // The cut is made at the last node's ";", so a node of any length (and one that came from
  // SetMoves or SetText) goes whole, and nothing before it.
  int keep = m_nodes.RemoveLast();
  // A negative result means there was no node to remove, and m_moves is left unchanged.
  if (keep >= 0) m_moves = m_moves.Left(keep);
}

// Resets the replay cursor and reindexes every node from the cleaned text.
void CGiboRecord::SetMoves(const CString& moves) {
  m_moveCursor = 0;
  m_moves = MoveListText(moves);
  m_nodes.Assign(View(m_moves));
}

// Taken as given; the setup cursor is not reset.
void CGiboRecord::SetSetup(const CString& setup) { m_setup = setup; }

// ---- Whole texts ----

void CGiboRecord::SetFromServerText(const CString& text) {
  // Line breaks some senders put between fields are not part of any value. The tokenizer reads
  // past a leading separator, which the server's text does not have: field 0 is the text before
  // the first ";".
  CFieldTokenizer fields(";" + WithoutLineBreaks(text) + ";", ';');
  int count = fields.GetCount();
  // The tokenizer starts over past the last field; a short text must give empty fields instead.
  auto field = [&](int index) { return index < count ? fields.GetField(index) : CString(); };
  // Fields "FF[4]", "GM[1]" and "SZ[19]" give ";FF[4]GM[1]SZ[19]", the same form as the standard
  // header.
  m_header = ";" + field(0) + field(1) + field(2);
  m_blackPlayer = field(3);
  m_whitePlayer = field(4);
  m_result = field(5);
  m_root = field(6) + field(7) + field(8) + field(9) + field(10);
  m_setupCursor = kFirstSetupPoint;
  // Without a twelfth field the setup is empty, not the bare "AB".
  m_setup = count > kServerFieldsWithoutSetup ? field(kServerFieldsWithoutSetup) : CString();
}

BOOL CGiboRecord::SetText(const CString& text) { return LoadWholeText(View(text)); }

// Splits a whole record into its root node and its move nodes. FALSE only when no node start is
// found; a root without moves still loads.
BOOL CGiboRecord::LoadWholeText(std::string_view text) {
  std::size_t root = CSgfScanner::FindNodeStart(text, 0);
  if (root == std::string_view::npos) return FALSE;
  std::size_t firstMove = CSgfScanner::FindNodeStart(text, root + 1);

  // Whatever follows the closing ")" (a line break, blanks) is not part of the last node.
  std::size_t last = firstMove == std::string_view::npos ? text.size() : firstMove;
  std::size_t close = text.find_last_not_of(" \t\r\n");
  std::size_t end = text.size();
  // Only text after the root counts. A final ")" is cut off; any other last character is kept.
  if (close != std::string_view::npos && close >= root) end = text[close] == ')' ? close : close + 1;

  if (firstMove == std::string_view::npos) {
    // A record saved before its first move: the root alone.
    ParseNode(FromView(text.substr(root, end - root)));
    SetMoves(CString());
    return TRUE;
  }
  ParseNode(FromView(text.substr(root, last - root)));
  // The max keeps the length at zero if the end falls before the first move node.
  SetMoves(FromView(text.substr(firstMove, std::max(end, firstMove) - firstMove)));
  // Runs after SetMoves, because it reads the freshly built node list.
  TakeSetupFromFirstNode();
  return TRUE;
}

void CGiboRecord::ParseNode(const CString& node) {
  std::string_view text = View(node);
  m_setupCursor = kFirstSetupPoint;
  m_setup.Empty();

  CSgfScanner::Property size;
  bool hasSize = CSgfScanner::FindProperty(text, "SZ", size) && size.closed;
  // The header keeps everything from the start of the node through SZ's first value, for example
  // ";FF[4]GM[1]SZ[19]".
  m_header = hasSize ? FromView(text.substr(0, size.first.data() + size.first.size() - text.data()))
                     : CString(kStandardHeader);
  m_blackPlayer = FirstPropertyText(text, "PB");
  m_whitePlayer = FirstPropertyText(text, "PW");
  m_result = FirstPropertyText(text, "RE");

  CSgfScanner::Property time, handicap;
  // When TM comes before a closed HA, the whole span from TM through HA is kept, including any
  // properties between them. Otherwise the five properties are picked one by one, and absent ones
  // add nothing.
  bool span = CSgfScanner::FindProperty(text, "TM", time) && CSgfScanner::FindProperty(text, "HA", handicap) &&
              handicap.closed && time.first.data() < handicap.first.data();
  if (span) {
    const char* from = time.first.data();
    m_root = FromView(std::string_view(from, handicap.first.data() + handicap.first.size() - from));
  } else {
    m_root = FirstPropertyText(text, "TM") + FirstPropertyText(text, "OT") + FirstPropertyText(text, "DT") +
             FirstPropertyText(text, "KM") + FirstPropertyText(text, "HA");
  }

  // A handicap of -1 (an HA left unclosed) also counts as nonzero here.
  if (GetHandicap() != 0) m_setup = SetupStonesOf(text);
}

// Rebuilds "AB" followed by each closed value, stopping at the first unclosed one: "AB[dd][pp]"
// gives "AB[dd][pp]". Empty when there is no AB.
CString CGiboRecord::SetupStonesOf(std::string_view text) {
  CSgfScanner::Property stones;
  if (!CSgfScanner::FindProperty(text, "AB", stones)) return CString();
  CString setup(kEmptySetup);
  std::string_view values = stones.whole.substr(stones.name.size());
  for (std::size_t at = values.find('['); at != std::string_view::npos; at = values.find('[', at)) {
    bool closed = false;
    std::size_t next = CSgfScanner::SkipValue(values, at, &closed);
    if (!closed) break;
    setup += FromView(values.substr(at, next - at));
    at = next;
  }
  return setup;
}

void CGiboRecord::TakeSetupFromFirstNode() {
  // Some programs put the handicap stones in a node of their own after the root.
  if (GetHandicap() <= 0 || m_setup.GetLength() > 2 || m_nodes.GetCount() == 0) return;
  const CGiboNodeList::Node& first = m_nodes[0];
  if (first.color != 0) return;
  CString setup = SetupStonesOf(View(m_moves).substr(first.begin, first.end - first.begin));
  if (setup.IsEmpty()) return;
  m_setup = setup;
  // The setup node is cut out of the moves and the nodes reindexed, so replay starts at the first
  // real move.
  m_moves = m_moves.Mid(first.end);
  m_nodes.Assign(View(m_moves));
}

// ---- Reading values ----

void CGiboRecord::SplitPlayer(const CString& player, CString& a, CString& b, CString& c, CString& d) {
  // A text shorter than "PB[" leaves all four outputs untouched.
  if (player.GetLength() < 3) return;
  // The value stands between "PB[" and the closing "]".
  CFieldTokenizer parts(":" + player.Mid(3, player.GetLength() - 4) + ":", ':');
  int count = parts.GetCount();
  CString* outputs[] = {&a, &b, &c, &d};
  for (int i = 0; i < 4; ++i) *outputs[i] = i < count ? parts.GetField(i) : CString();
}

void CGiboRecord::GetBlackPlayer(CString& a, CString& b, CString& c, CString& d) const {
  SplitPlayer(m_blackPlayer, a, b, c, d);
}

void CGiboRecord::GetWhitePlayer(CString& a, CString& b, CString& c, CString& d) const {
  SplitPlayer(m_whitePlayer, a, b, c, d);
}

LONG CGiboRecord::GetTimeLimit() const {
  CSgfScanner::Property time;
  // 0 when TM is absent.
  return CSgfScanner::FindProperty(View(m_root), "TM", time) ? CSgfScanner::ParseLong(time.value) : 0;
}

// "30:3" gives 30 seconds and 3 periods, and a value with no colon gives 0 periods. When OT is
// absent both outputs are left unchanged.
void CGiboRecord::GetOvertime(short& seconds, short& periods) const {
  CSgfScanner::Property overtime;
  if (!CSgfScanner::FindProperty(View(m_root), "OT", overtime)) return;
  std::string_view value = overtime.value;
  std::size_t colon = value.find(':');
  seconds = ToShort(CSgfScanner::ParseLong(value.substr(0, colon)));
  periods = colon == std::string_view::npos ? 0 : ToShort(CSgfScanner::ParseLong(value.substr(colon + 1)));
}

void CGiboRecord::GetKomi(CString& komi) const {
  CSgfScanner::Property property;
  komi = CSgfScanner::FindProperty(View(m_root), "KM", property) ? FromView(property.value) : CString();
}

// 0 when HA is absent, -1 when its value is unclosed, otherwise the value clamped to a short.
short CGiboRecord::GetHandicap() const {
  CSgfScanner::Property handicap;
  if (!CSgfScanner::FindProperty(View(m_root), "HA", handicap)) return 0;
  if (!handicap.closed) return -1;
  return ToShort(CSgfScanner::ParseLong(handicap.value));
}

int CGiboRecord::GetTotalMoves() const {
  // A malformed handicap (-1) must not hide a move node from the count.
  return m_nodes.GetMoveCount() + std::max<int>(GetHandicap(), 0);
}

// The texts joined with no parentheses and no line breaks, unlike BuildText.
CString CGiboRecord::GetRootText() const {
  return m_header + m_blackPlayer + m_whitePlayer + m_result + m_root + m_setup + m_moves;
}

// ---- Stones and moves ----

BOOL CGiboRecord::GetSetupStone(short& x, short& y) {
  std::string_view setup = View(m_setup);
  std::size_t at = static_cast<std::size_t>(std::max<short>(m_setupCursor, 0));
  bool pairHere = m_setupCursor >= 0 && at + 2 <= setup.size();
  int column = pairHere ? CGiboNodeList::PointIndex(setup[at]) : -1;
  int row = pairHere ? CGiboNodeList::PointIndex(setup[at + 1]) : -1;
  bool pass = pairHere && setup.substr(at, 2) == "tt";
  bool closedPair = pairHere && at + 2 < setup.size() && setup[at + 2] == ']';
  if (!closedPair || (!pass && (column < 0 || row < 0))) {
    m_setupCursor = kFirstSetupPoint;
    return FALSE;
  }
  x = pass ? 20 : static_cast<short>(column);
  y = pass ? 20 : static_cast<short>(row);
  std::size_t next = setup.find('[', at + 2);
  m_setupCursor = next == std::string_view::npos ? static_cast<short>(std::min<std::size_t>(setup.size(), 32767))
                                                 : static_cast<short>(std::min<std::size_t>(next + 1, 32767));
  return TRUE;
}

// TM plus seconds times periods, in wide arithmetic and then clamped: TM 1200 with OT 30:3 gives
// 1290.
LONG CGiboRecord::FullAllowance() const {
  short seconds = 0, periods = 0;
  GetOvertime(seconds, periods);
  return ToLong(std::int64_t{GetTimeLimit()} + std::int64_t{seconds} * periods);
}

// FALSE for a node without a move. Colour 2 is read as black when choosing which side's time to
// use.
BOOL CGiboRecord::ReadMoveAt(int index, short& x, short& y, short& color, LONG& timeLeft) const {
  const CGiboNodeList::Node& node = m_nodes[index];
  if (!node.hasMove) return FALSE;
  x = node.x;
  y = node.y;
  color = node.color;
  bool black = node.color == 2;
  if (black ? node.hasBlackTime : node.hasWhiteTime) {
    timeLeft = black ? node.blackTime : node.whiteTime;
    return TRUE;
  }
  // No time with the move: the mover's last reported time, else a full clock.
  const CGiboNodeList::Node* before = index > 0 ? &m_nodes[index - 1] : nullptr;
  if (before && (black ? before->blackKnown : before->whiteKnown)) {
    timeLeft = black ? before->lastBlackTime : before->lastWhiteTime;
  } else {
    timeLeft = FullAllowance();
  }
  return TRUE;
}

int CGiboRecord::FindMoveNode(int from) const {
  // Comment and setup nodes of other programs stand between moves: step over them. Only an
  // empty node or a move that names no point stops a replay.
  int count = m_nodes.GetCount();
  int index = from;
  while (index < count && !m_nodes[index].empty && m_nodes[index].color == 0) ++index;
  return index;
}

BOOL CGiboRecord::GetMove(short& x, short& y, short& color, LONG& timeLeft) {
  // A negative cursor counts as past the end. Reaching the end resets the cursor to 0, so the next
  // call replays from the start.
  int index = m_moveCursor < 0 ? m_nodes.GetCount() : FindMoveNode(m_moveCursor);
  if (index >= m_nodes.GetCount()) {
    m_moveCursor = 0;
    return FALSE;
  }
  m_moveCursor = static_cast<short>(std::min(index, 32767));
  // If the found node has no readable move, the cursor stays on it and FALSE is returned.
  if (!ReadMoveAt(index, x, y, color, timeLeft)) return FALSE;
  m_moveCursor = static_cast<short>(std::min(index + 1, 32767));
  return TRUE;
}

// The same search as GetMove, but the cursor is not moved.
BOOL CGiboRecord::PeekMove(short& x, short& y, short& color, LONG& timeLeft) const {
  if (m_moveCursor < 0) return FALSE;
  int index = FindMoveNode(m_moveCursor);
  if (index >= m_nodes.GetCount()) return FALSE;
  return ReadMoveAt(index, x, y, color, timeLeft);
}

void CGiboRecord::GetNextNode(CString& node) {
  // Out of range gives an empty node and sends the cursor back to 0.
  if (m_moveCursor < 0 || m_moveCursor >= m_nodes.GetCount()) {
    m_moveCursor = 0;
    node.Empty();
    return;
  }
  const CGiboNodeList::Node& current = m_nodes[m_moveCursor];
  node = FromView(View(m_moves).substr(current.begin, current.end - current.begin));
  // An empty node does not advance the cursor.
  if (!node.IsEmpty()) ++m_moveCursor;
}

BOOL CGiboRecord::GetTimesLeft(LONG& black, LONG& white) const {
  // FALSE for move text shorter than 2 bytes, with the outputs untouched.
  if (m_moves.GetLength() < 2) return FALSE;
  int count = m_nodes.GetCount();
  // Only the last two nodes are looked at. Each gives black's time if it carries one, otherwise
  // white's; a side never found keeps its old value.
  for (int i = std::max(count - 2, 0); i < count; ++i) {
    const CGiboNodeList::Node& node = m_nodes[i];
    if (node.hasBlackTime) {
      black = node.blackTime;
    } else if (node.hasWhiteTime) {
      white = node.whiteTime;
    }
  }
  return TRUE;
}

// ---- Move cursor ----

void CGiboRecord::NextMove() {
  // Stops at the last node, or at 0 when the list is empty.
  int last = std::clamp(m_nodes.GetCount() - 1, 0, 32767);
  m_moveCursor = static_cast<short>(std::min(m_moveCursor + 1, last));
}

void CGiboRecord::PrevMove() { m_moveCursor = static_cast<short>(std::max(m_moveCursor - 1, 0)); }

void CGiboRecord::MoveTo(short where) {
  if (where == kFirstNode) {
    m_moveCursor = 0;
  } else if (where == kLastNode) {
    m_moveCursor = static_cast<short>(std::clamp(m_nodes.GetCount() - 1, 0, 32767));
  } else {
    // Any other value is stored as given, without a range check.
    m_moveCursor = where;
  }
}

// ---- Files ----

void CGiboRecord::AppendNodeLines(std::string& text, std::string_view lineEnd) const {
  std::string_view moves = View(m_moves);
  int count = m_nodes.GetCount();
  for (int i = 0; i < count; ++i) {
    const CGiboNodeList::Node& node = m_nodes[i];
    text += ';';
    text += moves.substr(node.begin, node.end - node.begin);
    // Full lines of four nodes end with a line break; the rest stays open for the ")".
    if ((i + 1) % kNodesPerLine == 0) text += lineEnd;
  }
}

CString CGiboRecord::BuildText(std::string_view lineEnd) const {
  const CString* lines[] = {&m_header, &m_blackPlayer, &m_whitePlayer, &m_result, &m_root};
  // Only a size estimate for reserve; the string grows past it if needed.
  std::size_t size = m_setup.str().size() + m_moves.str().size() * 2 + 32;
  for (const CString* line : lines) size += line->str().size();
  std::string text;
  text.reserve(size);
  text += '(';
  for (const CString* line : lines) {
    text += line->str();
    text += lineEnd;
  }
  if (m_setup != kEmptySetup) {
    text += m_setup.str();
    text += lineEnd;
  }
  AppendNodeLines(text, lineEnd);
  text += ')';
  return CString(text);
}

CString CGiboRecord::ToText() const { return BuildText("\n"); }

CString CGiboRecord::ToFileText() const { return BuildText("\r\n"); }

// The same text as ToFileText, written through ReplaceFileContents; the result is whether that
// write succeeded.
BOOL CGiboRecord::WriteFile(LPCTSTR path) const {
  return platform::ReplaceFileContents(path, BuildText("\r\n").str());
}

BOOL CGiboRecord::ReadFile(LPCTSTR path) {
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeText)) return FALSE;
  CString buffer;
  try {
    CString line;
    while (file.ReadString(line)) {
      // Spaces are removed from every line, inside values too, and the lines are joined without
      // any separator.
      line.Remove(' ');
      line.Remove('\r');
      buffer += line;
    }
    file.Close();
  } catch (CFileException* error) {
    error->Delete();
    file.Abort();
    return FALSE;
  }
  return LoadWholeText(View(buffer));
}
