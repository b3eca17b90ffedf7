/*
 * Exercises CGiboRecord, a Go game record that stores its header fields, setup stones and move
 * nodes as text, writes them as a record file and reads them back. Most tests build a record
 * through the setters or AppendMove and then check either the written text against a literal or
 * what the cursor methods hand out. ReplayAll rewinds the record and drains GetMove, and
 * HandicapGame pairs with kHandicapGameText as one game in builder form and text form. The record
 * carries a move cursor and a setup-stone cursor between calls, so the order of calls inside each
 * test matters. The last group reads files listed beside their expected moves.
 */
#include "orvanta/room/GiboRecord.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <platform/files.h>

namespace {

// One replayed move, with fields in the order the expectations are written: colour, column, row,
// time. GetMove takes them in a different order (x, y, colour, time), so callers pass the fields
// by name.
struct Move {
  short color;
  short x;
  short y;
  LONG time;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of moves.
  bool operator==(const Move&) const = default;
};

// Prints a move in the same brace form the expectations use, so a failing comparison shows
// readable values.
std::ostream& operator<<(std::ostream& out, const Move& m) {
  return out << "{" << m.color << "," << m.x << "," << m.y << "," << m.time << "}";
}

// Every move GetMove hands out from the first node until it returns 0.
std::vector<Move> ReplayAll(CGiboRecord& record) {
  std::vector<Move> moves;
  // Rewinds first so that a cursor left by an earlier call or test step does not make the replay
  // start mid-record.
  record.MoveTo(CGiboRecord::kFirstNode);
  // One Move is reused: each successful GetMove overwrites all four fields before the copy is
  // pushed.
  Move m{};
  while (record.GetMove(m.x, m.y, m.color, m.time)) moves.push_back(m);
  return moves;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream flushes and closes at the end of this statement, so the file is complete
  // before the caller reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// TEST_DATA_DIR has to be defined when the tests are compiled; the data files sit in its gibo
// folder.
std::string DataFile(const std::string& name) { return std::string(TEST_DATA_DIR) + "/gibo/" + name; }

// Builds count nodes that alternate black and white, starting with black, each with a time of 100.
// Node i is at column i % 19 and row (i * 7) % 19. For example node 9 is white at (9, 6) because
// 63 % 19 = 6.
CGiboRecord RecordWithNodes(int count) {
  CGiboRecord record;
  for (int i = 0; i < count; ++i) {
    char point[3] = {static_cast<char>('a' + i % 19), static_cast<char>('a' + (i * 7) % 19), 0};
    bool black = i % 2 == 0;
    // The move and its time go in as separate properties, and the record joins them into one node
    // such as ";B[aa]BL[100]".
    record.AppendMove(CString(black ? "B[" : "W[") + point + "]", CString(black ? "BL[" : "WL[") + "100]");
  }
  return record;
}

// A finished handicap game as the game room builds it.
CGiboRecord HandicapGame() {
  // Black holds two handicap stones, and the six moves start with white and end with a pass at
  // "tt" in the fifth move.
  CGiboRecord record;
  record.SetBlackPlayer("kim", "sky01", "5d", "1");
  record.SetWhitePlayer("lee", "sea77", "6d", "0");
  record.SetRootInfo("1800", "30:3", "2026-12-09", "0.5", "2");
  record.AddSetupStone("dp");
  record.AddSetupStone("pd");
  record.SetResult("RE[W+R]");
  record.AppendMove("W[qf]", "WL[1790]");
  record.AppendMove("B[dd]", "BL[1795]");
  record.AppendMove("W[cc]", "WL[1780]");
  record.AppendMove("B[dc]", "BL[1790]");
  record.AppendMove("W[tt]", "WL[1770]");
  record.AppendMove("B[ee]", "BL[1785]");
  return record;
}

// The exact text ToText gives for HandicapGame: header line, one line each for both players, the
// result, the root values and the setup, then nodes four to a line, with the close following the
// last two nodes.
constexpr char kHandicapGameText[] =
    "(;FF[4]GM[1]SZ[19]\n"
    "PB[kim:sky01:5d:1]\n"
    "PW[lee:sea77:6d:0]\n"
    "RE[W+R]\n"
    "TM[1800]OT[30:3]DT[2026-12-09]KM[0.5]HA[2]\n"
    "AB[dp][pd]\n"
    ";W[qf]WL[1790];B[dd]BL[1795];W[cc]WL[1780];B[dc]BL[1790]\n"
    ";W[tt]WL[1770];B[ee]BL[1785])";

}  // namespace

// ---- Layout of the written text ----

TEST(GiboRecordLayout, NewRecordIsHeaderFourEmptyLinesAndClose) {
  CGiboRecord record;
  // After the header come four empty lines, for the two players, the result and the root values.
  // No setup line appears because setup was never set.
  EXPECT_STREQ("(;FF[4]GM[1]SZ[19]\n\n\n\n\n)", record.ToText());
  record.SetMoves("|B[aa]BL[1]");
  // Reset must drop the moves set just before, so the text matches the new-record text again.
  record.Reset();
  EXPECT_STREQ("(;FF[4]GM[1]SZ[19]\n\n\n\n\n)", record.ToText());
  EXPECT_EQ(0, record.GetTotalMoves());
}

TEST(GiboRecordLayout, FourNodesALineAndTheCloseAfterTheRest) {
  CGiboRecord record;
  // Eight nodes fill exactly two lines of four, so the close parenthesis gets a line of its own.
  record.SetMoves(";B[aa];W[bb];B[cc];W[dd];B[ee];W[ff];B[gg];W[hh]");
  EXPECT_STREQ("(;FF[4]GM[1]SZ[19]\n\n\n\n\n"
               ";B[aa];W[bb];B[cc];W[dd]\n"
               ";B[ee];W[ff];B[gg];W[hh]\n"
               ")",
               record.ToText());
  // A ninth node opens a third line, and the close then follows it directly.
  record.AppendMove("B[ii]", "BL[5]");
  EXPECT_STREQ("(;FF[4]GM[1]SZ[19]\n\n\n\n\n"
               ";B[aa];W[bb];B[cc];W[dd]\n"
               ";B[ee];W[ff];B[gg];W[hh]\n"
               ";B[ii]BL[5])",
               record.ToText());
}

TEST(GiboRecordLayout, HandicapGameOfSixNodesTakesEightLines) {
  CGiboRecord record = HandicapGame();
  EXPECT_STREQ(kHandicapGameText, record.ToText());
}

TEST(GiboRecordLayout, EmptySetupWritesAnEmptyLineAndNoMovesCloseAfterRoot) {
  CGiboRecord record;
  record.SetRootInfo("60", "10:1", "2026-01-02", "6.5", "0");
  // Root values fill the fourth line. A setup that was never set adds no line, so the close comes
  // right after the root line.
  EXPECT_STREQ("(;FF[4]GM[1]SZ[19]\n\n\n\nTM[60]OT[10:1]DT[2026-01-02]KM[6.5]HA[0]\n)", record.ToText());
  // Setting setup, even to empty text, makes the setup line appear, which is the extra empty line
  // before the close.
  record.SetSetup("");
  EXPECT_STREQ("(;FF[4]GM[1]SZ[19]\n\n\n\nTM[60]OT[10:1]DT[2026-01-02]KM[6.5]HA[0]\n\n)", record.ToText());
}

TEST(GiboRecordLayout, FileHasCrLfLineEnds) {
  auto dir = platform::MakeTempDir();
  CGiboRecord record = HandicapGame();
  ASSERT_TRUE(record.WriteFile((dir / "game.sgf").c_str()));
  std::string expected = kHandicapGameText;
  // Puts a carriage return before each line feed. The next search starts two places on, past the
  // inserted return and its line feed, so no line feed is found twice.
  for (std::size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2))
    expected.insert(at, "\r");
  EXPECT_EQ(expected, ReadBytes(dir / "game.sgf"));
}

TEST(GiboRecordLayout, WriteFailsWhereNoFileCanBeMade) {
  auto dir = platform::MakeTempDir();
  CGiboRecord record = HandicapGame();
  // Both a path inside folders that do not exist and a path naming the directory itself must make
  // WriteFile return false.
  EXPECT_FALSE(record.WriteFile((dir / "missing/folder/game.sgf").c_str()));
  EXPECT_FALSE(record.WriteFile(dir.Path().c_str()));
}

// ---- Building and reading values ----

TEST(GiboRecordValues, PlayersSplitIntoTheirFourParts) {
  CGiboRecord record = HandicapGame();
  CString a, b, c, d;
  record.GetBlackPlayer(a, b, c, d);
  EXPECT_STREQ("kim", a);
  EXPECT_STREQ("sky01", b);
  EXPECT_STREQ("5d", c);
  EXPECT_STREQ("1", d);
  record.GetWhitePlayer(a, b, c, d);
  EXPECT_STREQ("lee", a);
  EXPECT_STREQ("sea77", b);

  CGiboRecord empty;
  CString keep = "kept";
  // With no black player set, the output strings keep their previous values rather than being
  // cleared.
  empty.GetBlackPlayer(keep, b, c, d);
  EXPECT_STREQ("kept", keep);

  // A player text with fewer parts gives empty parts, never the first part again.
  ASSERT_TRUE(empty.SetText("(;FF[4]GM[1]SZ[19]PB[solo]PW[a:b]RE[B+R]TM[1]OT[1:1]DT[x]KM[0]HA[0];B[aa])"));
  // "solo" has no colons, so only the first part is filled and the others come back empty.
  empty.GetBlackPlayer(a, b, c, d);
  EXPECT_STREQ("solo", a);
  EXPECT_STREQ("", b);
  EXPECT_STREQ("", d);
}

TEST(GiboRecordValues, RootValues) {
  CGiboRecord record = HandicapGame();
  EXPECT_EQ(1800, record.GetTimeLimit());
  short seconds = 0, periods = 0;
  record.GetOvertime(seconds, periods);
  EXPECT_EQ(30, seconds);
  EXPECT_EQ(3, periods);
  CString komi;
  record.GetKomi(komi);
  EXPECT_STREQ("0.5", komi);
  EXPECT_EQ(2, record.GetHandicap());
  // GetRoot gives only the time, overtime, date, komi and handicap properties, without players,
  // result or setup.
  EXPECT_STREQ("TM[1800]OT[30:3]DT[2026-12-09]KM[0.5]HA[2]", record.GetRoot());
  // GetRootText is the header line, all root properties and every move node joined with no line
  // breaks: the written text without parentheses and newlines.
  EXPECT_STREQ(";FF[4]GM[1]SZ[19]PB[kim:sky01:5d:1]PW[lee:sea77:6d:0]RE[W+R]"
               "TM[1800]OT[30:3]DT[2026-12-09]KM[0.5]HA[2]AB[dp][pd]"
               ";W[qf]WL[1790];B[dd]BL[1795];W[cc]WL[1780];B[dc]BL[1790];W[tt]WL[1770];B[ee]BL[1785]",
               record.GetRootText());
}

TEST(GiboRecordValues, AbsentRootValuesGiveDefaults) {
  CGiboRecord record;
  short seconds = 7, periods = 9;
  // Without an overtime value the outputs are left untouched, which is why the starting values 7
  // and 9 are checked.
  record.GetOvertime(seconds, periods);
  EXPECT_EQ(7, seconds);
  EXPECT_EQ(9, periods);
  CString komi = "x";
  record.GetKomi(komi);
  EXPECT_STREQ("", komi);
  EXPECT_EQ(0, record.GetTimeLimit());
  EXPECT_EQ(0, record.GetHandicap());
}

TEST(GiboRecordValues, UnclosedHandicapIsMinusOneAndHidesNoMove) {
  CGiboRecord record;
  // In a whole text an open value runs to the end: the property is dropped, nothing read past it.
  ASSERT_TRUE(record.SetText("(;FF[4]GM[1]SZ[19]TM[10]HA[2"));
  EXPECT_EQ(0, record.GetHandicap());
  EXPECT_STREQ("TM[10]", record.GetRoot());
  EXPECT_EQ(0, record.GetTotalMoves());
  CGiboRecord other;
  // In the server form the open HA value still marks the handicap, but GetHandicap reports it as
  // -1. No stones are counted, so the two moves give a total of 2.
  other.SetFromServerText("FF[4];GM[1];SZ[19];PB[a];PW[b];RE[?];TM[1];OT[1:1];DT[d];KM[0];HA[2");
  other.SetMoves("|B[aa]|W[bb]");
  EXPECT_EQ(-1, other.GetHandicap());
  EXPECT_EQ(2, other.GetTotalMoves());
}

TEST(GiboRecordValues, TotalMovesCountsHandicapStones) {
  CGiboRecord record = RecordWithNodes(100);
  record.SetRootInfo("600", "30:3", "2026-12-09", "0.5", "2");
  record.AddSetupStone("dp");
  record.AddSetupStone("pd");
  // The total is 100 move nodes plus the 2 setup stones, 102.
  EXPECT_EQ(102, record.GetTotalMoves());
  // No server makes a record longer than any game: past the limits nothing more is taken.
  CGiboRecord full = RecordWithNodes(CGiboRecord::kNodeLimit);
  EXPECT_TRUE(full.IsMoveListFull());
  EXPECT_FALSE(full.AppendMove("B[aa]", "BL[1]"));
  EXPECT_EQ(CGiboRecord::kNodeLimit, full.GetTotalMoves());
  // Removing one node frees a place, so the next append succeeds.
  full.RemoveLastMove();
  EXPECT_TRUE(full.AppendMove("B[aa]", "BL[1]"));
  // The setup stones accept exactly kSetupLimit additions. The next one is refused and leaves no
  // trace in the setup text.
  for (int i = 0; i < CGiboRecord::kSetupLimit; ++i)
    ASSERT_TRUE(full.AddSetupStone("aa")) << i;
  EXPECT_FALSE(full.AddSetupStone("bb"));
  EXPECT_EQ(-1, full.GetSetup().Find("bb"));
}

TEST(GiboRecordValues, LargeNumbersStayInRange) {
  CGiboRecord record;
  // Each number is clamped to its target type. A huge time limit becomes the 32-bit maximum,
  // handicap and overtime seconds clamp to 32767, and the negative period count clamps to -32768.
  record.SetRootInfo("99999999999999999999", "70000:-99999999999", "d", "k", "99999999");
  EXPECT_EQ(2147483647, record.GetTimeLimit());
  EXPECT_EQ(32767, record.GetHandicap());
  record.AppendMove("B[aa]", "BL[-99999999999]");
  short x, y, color;
  LONG time = 0;
  ASSERT_TRUE(record.GetMove(x, y, color, time));
  // A time below the 32-bit range clamps to the smallest LONG, -2147483648.
  EXPECT_EQ(-2147483647 - 1, time);
  short seconds = 0, periods = 0;
  record.GetOvertime(seconds, periods);
  EXPECT_EQ(32767, seconds);
  EXPECT_EQ(-32768, periods);
  // A full clock beyond 32 bits stays at the largest time.
  record.SetRootInfo("2147483647", "32767:32767", "d", "k", "0");
  // A white node with no WL falls back to the full clock. Here that is 2147483647 plus 32767 ×
  // 32767 seconds, which overflows 32 bits and is held at 2147483647.
  record.SetMoves(";W[aa]");
  ASSERT_TRUE(record.GetMove(x, y, color, time));
  EXPECT_EQ(2147483647, time);
}

// ---- Taking moves back ----

TEST(GiboRecordRemoveLastMove, RemovesExactlyTheLastNode) {
  CGiboRecord record;
  record.AppendMove("W[dd]", "WL[1000]");
  record.AppendMove("B[pd]", "BL[999]");
  // Only the last node goes, whatever the length of its time value.
  record.RemoveLastMove();
  EXPECT_STREQ(";W[dd]WL[1000]", record.GetMoves());
  record.RemoveLastMove();
  EXPECT_STREQ("", record.GetMoves());
  // Removing from an empty list is harmless: it leaves the moves empty and the count at 0.
  record.RemoveLastMove();
  EXPECT_STREQ("", record.GetMoves());
  EXPECT_EQ(0, record.GetTotalMoves());
}

TEST(GiboRecordRemoveLastMove, NodesOfDifferentLengthsGoOneByOne) {
  CGiboRecord record;
  record.AppendMove("B[aa]", "BL[1]");
  record.AppendMove("W[bb]", "WL[1000]");
  record.AppendMove("B[cc]", "BL[999]");
  record.RemoveLastMove();
  record.RemoveLastMove();
  // Two removals from three nodes of different lengths leave exactly the first node, so
  // RemoveLastMove must find node bounds rather than cut a fixed width.
  EXPECT_STREQ(";B[aa]BL[1]", record.GetMoves());
  EXPECT_EQ(1, record.GetTotalMoves());
  record.AppendMove("W[tt]", "WL[3]");
  EXPECT_STREQ(";B[aa]BL[1];W[tt]WL[3]", record.GetMoves());
}

TEST(GiboRecordRemoveLastMove, WorksAfterSetMovesAndSetText) {
  CGiboRecord record;
  // Bars in SetMoves input become node separators, so the removal works on the converted text.
  record.SetMoves("|B[aa]BL[30]|W[bb]WL[1234567]");
  record.RemoveLastMove();
  EXPECT_STREQ(";B[aa]BL[30]", record.GetMoves());

  ASSERT_TRUE(record.SetText(kHandicapGameText));
  // After SetText, the removal takes the final B[ee] node from the text's last line.
  record.RemoveLastMove();
  EXPECT_STREQ(";W[qf]WL[1790];B[dd]BL[1795];W[cc]WL[1780];B[dc]BL[1790];W[tt]WL[1770]", record.GetMoves());
  // A node appended after the cut is read as a move like any other.
  record.AppendMove("B[ss]", "BL[7]");
  record.MoveTo(CGiboRecord::kLastNode);
  short x, y, color;
  LONG time;
  ASSERT_TRUE(record.PeekMove(x, y, color, time));
  // "ss" is column 18 and row 18 ('s' - 'a'), and colour 2 stands for black, with the appended
  // time 7.
  EXPECT_EQ((Move{2, 18, 18, 7}), (Move{color, x, y, time}));
}

TEST(GiboRecordRemoveLastMove, NodeWithOpenValueGoesWhole) {
  CGiboRecord record;
  // The second node's value never closes, so everything after its bracket belongs to that value.
  record.SetMoves(";B[aa];W[bb");
  // The appended node's text lands inside W's open value and so forms no node of its own.
  record.AppendMove("B[cc]", "BL[1]");  // swallowed by the open value before it
  EXPECT_EQ(1, record.GetTotalMoves());  // the open node names no point
  record.RemoveLastMove();
  // RemoveLastMove drops the whole open node, including the swallowed text.
  EXPECT_STREQ(";B[aa]", record.GetMoves());
}

TEST(GiboRecordSetMoves, BarsBecomeSemicolonsAndTheCursorRewinds) {
  CGiboRecord record = RecordWithNodes(5);
  // The cursor is moved off the start so the test can show that SetMoves puts it back at the first
  // node.
  record.MoveTo(3);
  record.SetMoves("|B[pd]BL[300]|W[dp]WL[290]");
  EXPECT_STREQ(";B[pd]BL[300];W[dp]WL[290]", record.GetMoves());
  // "pd" is column 15, row 3, and "dp" is column 3, row 15. Colours are 2 for B and 4 for W.
  EXPECT_EQ((std::vector<Move>{{2, 15, 3, 300}, {4, 3, 15, 290}}), ReplayAll(record));
  // Line breaks between nodes (as dialogs build the list) are dropped.
  record.SetMoves("\r\n;B[aa]BL[1];W[bb]WL[2]\r\n;B[cc]BL[3]");
  EXPECT_STREQ(";B[aa]BL[1];W[bb]WL[2];B[cc]BL[3]", record.GetMoves());
}

// ---- Moves and cursors ----

TEST(GiboRecordMoves, GetMoveWalksTheNodesThenStartsOver) {
  CGiboRecord record = HandicapGame();
  // "qf" gives (16, 5), and "tt" is a pass, reported as (20, 20).
  std::vector<Move> expected = {{4, 16, 5, 1790}, {2, 3, 3, 1795}, {4, 2, 2, 1780},
                                {2, 3, 2, 1790},  {4, 20, 20, 1770}, {2, 4, 4, 1785}};
  EXPECT_EQ(expected, ReplayAll(record));
  // After the 0 that ended the walk, the next call starts again at the first node.
  Move m{};
  // The zero that ended ReplayAll also rewound the cursor, so the next call gives the first move
  // again.
  ASSERT_TRUE(record.GetMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ(expected[0], m);
}

TEST(GiboRecordMoves, PassGivesTwentyFromGetAndPeek) {
  CGiboRecord record;
  record.SetMoves(";W[tt]WL[5]");
  Move m{};
  // A pass reads as (20, 20) from PeekMove as well as from GetMove.
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ((Move{4, 20, 20, 5}), m);
  ASSERT_TRUE(record.GetMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ((Move{4, 20, 20, 5}), m);
}

TEST(GiboRecordMoves, PeekNeitherMovesNorRewinds) {
  CGiboRecord record = RecordWithNodes(2);
  Move m{};
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  // Two peeks in a row see the same black node (colour 2), so peeking does not advance the cursor.
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ(2, m.color);
  // Two nodes sit at indexes 0 and 1, so index 2 is past the end. Peeking there fails every time
  // without rewinding.
  record.MoveTo(2);  // past the last node
  EXPECT_FALSE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_FALSE(record.PeekMove(m.x, m.y, m.color, m.time));
  // PrevMove steps back onto node 1, the white one, so colour 4.
  record.PrevMove();
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ(4, m.color);
}

TEST(GiboRecordMoves, UnreadableNodesGiveZeroAndHoldTheCursor) {
  CGiboRecord record;
  // An empty node, letters off the board, a short value, an open value: all refused.
  for (const char* bad : {";;B[cc]", ";B[zz];B[cc]", ";W[a];B[cc]", ";B[Pd];B[cc]", ";C[note];;B[cc]"}) {
    record.SetMoves(bad);
    Move m{7, 7, 7, 7};
    // A refused node returns 0 and does not move the cursor, so the second call fails the same way
    // and the peek fails too.
    EXPECT_FALSE(record.GetMove(m.x, m.y, m.color, m.time)) << bad;
    EXPECT_FALSE(record.GetMove(m.x, m.y, m.color, m.time)) << bad;
    EXPECT_FALSE(record.PeekMove(m.x, m.y, m.color, m.time)) << bad;
    // Only an explicit NextMove steps over the refused node. B[cc] then reads as (2, 2) with time
    // 0, because there is neither a BL value nor a clock.
    record.NextMove();
    EXPECT_TRUE(record.GetMove(m.x, m.y, m.color, m.time)) << bad;
    EXPECT_EQ((Move{2, 2, 2, 0}), m) << bad;
  }
  // An open value gives no move.
  record.SetMoves(";B[p");
  Move m{};
  EXPECT_FALSE(record.GetMove(m.x, m.y, m.color, m.time));
}

TEST(GiboRecordMoves, CommentAndSetupNodesBetweenMovesAreSteppedOver) {
  // A file of another program: a comment node, an added-stone node and a named node between
  // moves, and a comment after the last move.
  const std::string path = testing::TempDir() + "/comments-between-moves.sgf";
  // Between the moves sit a comment node, a node adding stones and a named node, and a comment
  // ends the file, so GetMove and the count must skip non-move nodes.
  WriteBytes(path,
             "(;FF[4]GM[1]SZ[19]PB[kim]PW[lee]RE[B+R]TM[600]OT[30:3]KM[6.5]HA[0]\r\n"
             ";B[pd]BL[590];C[a fine opening]\r\n"
             ";W[dp]WL[580];AB[aa]AW[ss];N[middle game]\r\n"
             ";B[tt]BL[570];W[qq]WL[560];C[resigns])\r\n");
  CGiboRecord record;
  ASSERT_TRUE(record.ReadFile(path.c_str()));
  // Only the four B and W nodes count. The stones added by AB and AW in a later node are not
  // counted.
  EXPECT_EQ(4, record.GetTotalMoves());
  // The third move is a pass at "tt", and "qq" is (16, 16).
  const std::vector<Move> expected{{2, 15, 3, 590}, {4, 3, 15, 580}, {2, 20, 20, 570}, {4, 16, 16, 560}};
  EXPECT_EQ(expected, ReplayAll(record));
  // The replay started over after the trailing comment, and peeking sees through comments too.
  Move m{};
  // After the restart, GetMove returns the first move and leaves the cursor before the comment
  // node. The peek then reaches through the comment to W[dp], and GetMove gives that same move.
  ASSERT_TRUE(record.GetMove(m.x, m.y, m.color, m.time));
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ((Move{4, 3, 15, 580}), m);
  ASSERT_TRUE(record.GetMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ((Move{4, 3, 15, 580}), m);

  // Written out and read back, the record keeps the same moves.
  CGiboRecord again;
  // Writing through ToText and reading back through SetText keeps the same four moves in the same
  // order.
  ASSERT_TRUE(again.SetText(record.ToText()));
  EXPECT_EQ(expected, ReplayAll(again));
  EXPECT_EQ(4, again.GetTotalMoves());

  // Only moves are counted: a record of comments alone has none.
  record.SetMoves(";C[one];C[two]");
  EXPECT_EQ(0, record.GetTotalMoves());
  EXPECT_FALSE(record.GetMove(m.x, m.y, m.color, m.time));
}

TEST(GiboRecordMoves, ColourComesFromTheMoveNotFromOtherLetters) {
  CGiboRecord record;
  // The colour comes from the node's move property: the comment mentioning Black does not make W
  // black. An empty B[] reads as a pass.
  record.SetMoves(";W[dd]C[Black is better]WL[20];B[]BL[10]");
  EXPECT_EQ((std::vector<Move>{{4, 3, 3, 20}, {2, 20, 20, 10}}), ReplayAll(record));
}

TEST(GiboRecordMoves, MissingTimeFallsBackToLastTimeOfThatColourThenFullClock) {
  CGiboRecord record;
  record.SetRootInfo("600", "30:5", "d", "0", "0");
  // BL and WL are missing in three nodes. The first B has no earlier black time, so it gets the
  // full clock, 600 + 30 × 5 = 750. W[dd] reuses white's 500 and B[ee] reuses black's 450.
  record.SetMoves(";B[aa];W[bb]WL[500];B[cc]BL[450];W[dd];B[ee]");
  EXPECT_EQ((std::vector<Move>{{2, 0, 0, 750}, {4, 1, 1, 500}, {2, 2, 2, 450}, {4, 3, 3, 500}, {2, 4, 4, 450}}),
            ReplayAll(record));
  CGiboRecord bare;
  bare.SetMoves(";B[aa]");
  // With neither a time nor a clock, the time is 0.
  EXPECT_EQ((std::vector<Move>{{2, 0, 0, 0}}), ReplayAll(bare));
}

TEST(GiboRecordCursor, NextPrevAndMoveToStayOnTheNodes) {
  CGiboRecord record = RecordWithNodes(10);
  Move m{};
  record.MoveTo(CGiboRecord::kLastNode);
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  // The last of ten nodes is node 9, white (4), at (9, 63 % 19 = 6), with time 100.
  EXPECT_EQ((Move{4, 9, (9 * 7) % 19, 100}), m);
  // NextMove at the last node stays there, and PrevMove at the first node stays there, so the
  // cursor never leaves the nodes.
  record.NextMove();
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ(9, m.x);
  record.MoveTo(CGiboRecord::kFirstNode);
  record.PrevMove();
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ(0, m.x);
  record.MoveTo(5);
  ASSERT_TRUE(record.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ(5, m.x);
}

TEST(GiboRecordCursor, CursorOutsideTheNodesNeverReadsAndRewinds) {
  CGiboRecord record = RecordWithNodes(3);
  Move m{};
  // Each index is outside the three nodes: below 0, one past the end, or at the extremes of short.
  for (short index : {short{-1}, short{3}, short{32767}, short{-32768}}) {
    record.SetCursor(index);
    EXPECT_FALSE(record.PeekMove(m.x, m.y, m.color, m.time)) << index;
    // A failing GetMove at an out-of-range cursor rewinds, so the next call reads node 0, whose
    // column is 0.
    EXPECT_FALSE(record.GetMove(m.x, m.y, m.color, m.time)) << index;
    ASSERT_TRUE(record.GetMove(m.x, m.y, m.color, m.time)) << index;
    EXPECT_EQ(0, m.x);
  }
  CGiboRecord empty;
  // On an empty record, moving to the last node and stepping forward still gives nothing to peek.
  empty.MoveTo(CGiboRecord::kLastNode);
  empty.NextMove();
  EXPECT_FALSE(empty.PeekMove(m.x, m.y, m.color, m.time));
  CString node = "x";
  // GetNextNode on an empty record sets the node to empty text rather than leaving "x".
  empty.GetNextNode(node);
  EXPECT_STREQ("", node);
}

TEST(GiboRecordCursor, GetNextNodeGivesNodeTextsThenStartsOver) {
  CGiboRecord record;
  record.SetMoves(";B[aa]BL[1];;W[bb]WL[2]");
  CString node;
  record.GetNextNode(node);
  // The node text comes without its leading semicolon.
  EXPECT_STREQ("B[aa]BL[1]", node);
  record.GetNextNode(node);
  // GetNextNode gives empty text for the empty node and does not step past it. NextMove does that.
  EXPECT_STREQ("", node);  // the empty node holds the cursor
  record.NextMove();
  record.GetNextNode(node);
  EXPECT_STREQ("W[bb]WL[2]", node);
  // After the last node comes empty text, and the following call starts again at the first node.
  record.GetNextNode(node);
  EXPECT_STREQ("", node);
  record.GetNextNode(node);
  EXPECT_STREQ("B[aa]BL[1]", node);
}

TEST(GiboRecordTimes, TimesLeftComeFromTheLastTwoNodes) {
  CGiboRecord record;
  LONG black = -1, white = -1;
  // With no nodes, GetTimesLeft returns false and leaves both outputs unchanged.
  EXPECT_FALSE(record.GetTimesLeft(black, white));
  EXPECT_EQ(-1, black);
  record.SetMoves(";B[aa]BL[300];W[bb]WL[290];B[cc]BL[280]");
  ASSERT_TRUE(record.GetTimesLeft(black, white));
  // Black's time comes from the last node (280) and white's from the node before it (290).
  EXPECT_EQ(280, black);
  EXPECT_EQ(290, white);
  record.RemoveLastMove();
  record.RemoveLastMove();
  black = white = -1;
  // With a single black node left, only black is written and white keeps -1.
  ASSERT_TRUE(record.GetTimesLeft(black, white));
  EXPECT_EQ(300, black);
  EXPECT_EQ(-1, white);
  record.SetMoves(";B[aa];W[bb]WL[290]");
  black = -1;
  // A node without a time value leaves that colour's output untouched, even though the call
  // succeeds.
  ASSERT_TRUE(record.GetTimesLeft(black, white));
  EXPECT_EQ(-1, black);
  EXPECT_EQ(290, white);
}

TEST(GiboRecordSetup, StonesInOrderThenZeroAndStartOver) {
  CGiboRecord record;
  record.AddSetupStone("dp");
  record.AddSetupStone("tt");
  record.AddSetupStone("pd");
  std::vector<std::pair<short, short>> stones;
  short x, y;
  while (record.GetSetupStone(x, y)) stones.emplace_back(x, y);
  // "dp" is (3, 15), "tt" is (20, 20) as for a pass, and "pd" is (15, 3), in the order added.
  EXPECT_EQ((std::vector<std::pair<short, short>>{{3, 15}, {20, 20}, {15, 3}}), stones);
  // After the zero that ends the stones, the next call starts again at the first stone.
  ASSERT_TRUE(record.GetSetupStone(x, y));
  EXPECT_EQ(3, x);

  // Each text gives no stone: empty, a bare property name, an empty value, an open value, a letter
  // off the board, or a value of three letters.
  for (const char* bad : {"", "AB", "AB[]", "AB[d", "AB[dz]", "AB[zzz]"}) {
    record.SetSetup(bad);
    EXPECT_FALSE(record.GetSetupStone(x, y)) << bad;
  }
  // The closed first value still gives a stone, but the open second one does not.
  record.SetSetup("AB[aa][b");
  ASSERT_TRUE(record.GetSetupStone(x, y));
  EXPECT_FALSE(record.GetSetupStone(x, y));
}

// ---- Copies ----

TEST(GiboRecordCopy, CopyKeepsCursorsAndTextsButNotTheHeader) {
  CGiboRecord record = HandicapGame();
  record.MoveTo(2);
  short x, y;
  record.GetSetupStone(x, y);
  // The copy keeps the move cursor at node 2 and the setup cursor past the first stone.
  CGiboRecord copy(record);
  // The copy's root text begins at the players: the 17-character ";FF[4]GM[1]SZ[19]" header is
  // missing, so Mid(17) of the source matches it.
  EXPECT_STREQ("PB[", copy.GetRootText().Left(3));
  EXPECT_STREQ(record.GetRootText().Mid(17), copy.GetRootText());
  Move m{};
  ASSERT_TRUE(copy.PeekMove(m.x, m.y, m.color, m.time));
  // Node 2 is W[cc]: (2, 2), white, 1780.
  EXPECT_EQ((Move{4, 2, 2, 1780}), m);
  ASSERT_TRUE(copy.GetSetupStone(x, y));
  // The setup cursor had passed "dp", so the copy's next stone is "pd" with column 15.
  EXPECT_EQ(15, x);
}

TEST(GiboRecordCopy, AssignmentRewindsAndKeepsOwnHeader) {
  CGiboRecord source = HandicapGame();
  source.MoveTo(3);
  short x, y;
  source.GetSetupStone(x, y);
  CGiboRecord member;
  // The assignment's result is copied into returned, so returned has the same total of 8, which is
  // 6 moves plus 2 stones.
  CGiboRecord returned = (member = source);
  EXPECT_STREQ(kHandicapGameText, member.ToText());
  Move m{};
  // Unlike the copy constructor, assignment rewinds: the peek sees the first move W[qf] at column
  // 16 and the first stone "dp" at column 3.
  ASSERT_TRUE(member.PeekMove(m.x, m.y, m.color, m.time));
  EXPECT_EQ(16, m.x);
  ASSERT_TRUE(member.GetSetupStone(x, y));
  EXPECT_EQ(3, x);
  EXPECT_EQ(6, returned.GetTotalMoves() - 2);
  // Assigning a record to itself leaves its text intact.
  member = member;
  EXPECT_STREQ(kHandicapGameText, member.ToText());
}

// ---- The server's record form ----

TEST(GiboRecordServerText, FieldsGoToTheirPlaces) {
  CGiboRecord record;
  record.SetMoves("|B[aa]BL[1]");
  record.NextMove();
  // The server form is one property per field, separated by semicolons. It replaces players,
  // result and root values but keeps the moves set earlier.
  record.SetFromServerText("FF[4];GM[1];SZ[19];PB[kim:sky01:5d:1];PW[lee:sea77:6d:0];RE[?];TM[600];OT[30:3];"
                           "DT[2026-12-09];KM[6.5];HA[0]");
  EXPECT_STREQ(";FF[4]GM[1]SZ[19]PB[kim:sky01:5d:1]PW[lee:sea77:6d:0]RE[?]TM[600]OT[30:3]DT[2026-12-09]KM[6.5]"
               "HA[0];B[aa]BL[1]",
               record.GetRootText());
  // No AB field means an empty setup and a total of just the one move.
  EXPECT_STREQ("", record.GetSetup());
  EXPECT_EQ(1, record.GetTotalMoves());

  record.SetFromServerText("FF[4];GM[1];SZ[19];PB[a:b:c:d];PW[e:f:g:h];RE[?];TM[600];OT[30:3];DT[x];KM[0.5];"
                           "HA[2];AB[dp][pd]");
  EXPECT_STREQ("AB[dp][pd]", record.GetSetup());
  // HA[2] with AB[dp][pd] adds the two stones to the single move, giving 3.
  EXPECT_EQ(3, record.GetTotalMoves());
  short x, y;
  ASSERT_TRUE(record.GetSetupStone(x, y));
  EXPECT_EQ(3, x);
}

TEST(GiboRecordServerText, LineBreaksAndShortTextsLeaveNoJunk) {
  CGiboRecord record;
  // The study board's form: line breaks after the white player and the result.
  record.SetFromServerText("FF[4];GM[1];SZ[19];PB[a:b:c: d];PW[e:f:g: h]\r\n;RE[B+R]\r\n;TM[60];OT[30:3];"
                           "DT[20261209120000];KM[6];HA[0]");
  CString a, b, c, d;
  record.GetWhitePlayer(a, b, c, d);
  EXPECT_STREQ(" h", d);
  EXPECT_STREQ("RE[B+R]", record.GetResult());
  // A text that ends early gives empty fields, never the first fields over again.
  record.SetFromServerText("FF[4];GM[1];SZ[19];PB[x]");
  EXPECT_STREQ("", record.GetRoot());
  EXPECT_STREQ("", record.GetResult());
  EXPECT_STREQ("", record.GetSetup());
  record.SetFromServerText("");
  // Empty server text leaves only the semicolon of the root node.
  EXPECT_STREQ(";", record.GetRootText());
}

// ---- Whole texts and files ----

TEST(GiboRecordReadBack, FullGameWrittenAndReadBackFieldByField) {
  auto dir = platform::MakeTempDir();
  CGiboRecord game;
  // The black name contains a space and Korean letters in code page 949, which checks that the
  // file keeps multi-byte names.
  game.SetBlackPlayer(Cp949("김 하늘"), "sky01", "5d", "1");
  game.SetWhitePlayer("lee", "sea77", "6d", "0");
  game.SetRootInfo("1800", "30:3", "2026-12-09", "6.5", "0");
  game.SetResult("RE[B+12.5]");
  // 250 alternating moves at column (i * 5) % 19 and row (i * 11) % 19, with times counting down
  // from 1800.
  for (int i = 0; i < 250; ++i) {
    char point[3] = {static_cast<char>('a' + (i * 5) % 19), static_cast<char>('a' + (i * 11) % 19), 0};
    bool black = i % 2 == 0;
    CString time;
    time.Format("%s[%d]", black ? "BL" : "WL", 1800 - i);
    game.AppendMove(CString(black ? "B[" : "W[") + point + "]", time);
  }
  ASSERT_TRUE(game.WriteFile((dir / "game.sgf").c_str()));
  CGiboRecord read;
  ASSERT_TRUE(read.ReadFile((dir / "game.sgf").c_str()));

  CString a, b, c, d;
  read.GetBlackPlayer(a, b, c, d);
  EXPECT_STREQ(Cp949("김하늘"), a);  // spaces are lost on reading
  EXPECT_STREQ("sky01", b);
  EXPECT_STREQ("5d", c);
  EXPECT_STREQ("1", d);
  read.GetWhitePlayer(a, b, c, d);
  EXPECT_STREQ("sea77", b);
  EXPECT_STREQ(game.GetResult(), read.GetResult());
  EXPECT_STREQ(game.GetRoot(), read.GetRoot());
  EXPECT_STREQ(game.GetMoves(), read.GetMoves());
  EXPECT_EQ(250, read.GetTotalMoves());
  EXPECT_EQ(ReplayAll(game), ReplayAll(read));

  // The same through the text form.
  CGiboRecord fromText;
  ASSERT_TRUE(fromText.SetText(game.ToText()));
  EXPECT_STREQ(game.GetMoves(), fromText.GetMoves());
  EXPECT_STREQ(game.GetRoot(), fromText.GetRoot());
  // After a text round trip, only the first 20 characters of the written text are compared.
  EXPECT_STREQ(game.ToText().Mid(0, 20), fromText.ToText().Mid(0, 20));
}

TEST(GiboRecordReadBack, HandicapGameReadsBackWithItsStones) {
  auto dir = platform::MakeTempDir();
  CGiboRecord game = HandicapGame();
  ASSERT_TRUE(game.WriteFile((dir / "h.sgf").c_str()));
  CGiboRecord read;
  ASSERT_TRUE(read.ReadFile((dir / "h.sgf").c_str()));
  EXPECT_STREQ(kHandicapGameText, read.ToText());
  // The total counts the two stones with the six moves: 8.
  EXPECT_EQ(8, read.GetTotalMoves());
  short x, y;
  ASSERT_TRUE(read.GetSetupStone(x, y));
  EXPECT_EQ(3, x);
  EXPECT_EQ(15, y);

  // The hand-written file of the same layout (Korean names in code page 949).
  ASSERT_TRUE(read.ReadFile(DataFile("own-handicap.sgf").c_str()));
  CString a, b, c, d;
  read.GetBlackPlayer(a, b, c, d);
  EXPECT_STREQ(Cp949("김하늘"), a);
  EXPECT_STREQ(game.GetMoves(), read.GetMoves());
  EXPECT_STREQ("AB[dp][pd]", read.GetSetup());
}

TEST(GiboRecordReadBack, RecordSavedBeforeItsFirstMove) {
  auto dir = platform::MakeTempDir();
  CGiboRecord game;
  game.SetBlackPlayer("a", "b", "c", "d");
  game.SetRootInfo("60", "10:3", "2026-12-09", "0.5", "0");
  // A bare "?" is not an RE property, so it does not come back as a result.
  game.SetResult("?");
  ASSERT_TRUE(game.WriteFile((dir / "new.sgf").c_str()));
  // The target starts with three nodes, and reading must replace them, which leaves a count of 0.
  CGiboRecord read = RecordWithNodes(3);
  ASSERT_TRUE(read.ReadFile((dir / "new.sgf").c_str()));
  // Characters 17 to 27 follow the header and hold the black player property.
  EXPECT_STREQ("PB[a:b:c:d]", read.GetRootText().Mid(17, 11));
  EXPECT_STREQ("", read.GetResult());  // "?" is no result property
  EXPECT_STREQ(game.GetRoot(), read.GetRoot());
  EXPECT_EQ(0, read.GetTotalMoves());
}

TEST(GiboRecordReadBack, UnreadableFilesLeaveTheRecordAlone) {
  auto dir = platform::MakeTempDir();
  CGiboRecord record = HandicapGame();
  // A missing file, an empty file and a file that is not a record all fail, as does empty text.
  // The record keeps its handicap game throughout.
  EXPECT_FALSE(record.ReadFile((dir / "absent.sgf").c_str()));
  WriteBytes(dir / "empty.sgf", "");
  EXPECT_FALSE(record.ReadFile((dir / "empty.sgf").c_str()));
  WriteBytes(dir / "words.sgf", "not a game record\n");
  EXPECT_FALSE(record.ReadFile((dir / "words.sgf").c_str()));
  EXPECT_FALSE(record.SetText(""));
  EXPECT_STREQ(kHandicapGameText, record.ToText());
}

TEST(GiboRecordReadBack, RootsOfOtherShapes) {
  CGiboRecord record;
  // No SZ, no players, no TM: the standard header, empty players, the values present.
  record.ParseNode(";GM[1]KM[6.5]HA[0]OT[30:3]");
  EXPECT_STREQ("(;FF[4]GM[1]SZ[19]\n\n\n\nOT[30:3]KM[6.5]HA[0]\n\n)", record.ToText());
  // Properties named inside a comment are not properties.
  record.ParseNode(";FF[4]SZ[19]C[PB[fake\\] RE[W+R\\]]PB[real:1:2:3]RE[B+T]");
  EXPECT_STREQ("RE[B+T]", record.GetResult());
  CString a, b, c, d;
  record.GetBlackPlayer(a, b, c, d);
  EXPECT_STREQ("real", a);
  // Handicap without stones: an empty setup, never text from elsewhere.
  record.ParseNode(";FF[4]SZ[19]TM[1]HA[2]");
  EXPECT_STREQ("", record.GetSetup());
  // Values of the first AB may be separated by a space. The AB after the comment is not gathered.
  record.ParseNode(";SZ[19]HA[2]AB[aa] [bb]C[x]AB[cc]");
  EXPECT_STREQ("AB[aa][bb]", record.GetSetup());
}

// ---- Files written by other programs ----

namespace {

// A move as the data files list it, without time, since the listing carries none.
struct ExpectedMove {
  short color;
  short x;
  short y;
  bool operator==(const ExpectedMove&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ExpectedMove& m) {
  return out << "{" << m.color << "," << m.x << "," << m.y << "}";
}

// The moves listed beside a data file, one "B pd" a line; a pass is "B" alone or "B tt".
std::vector<ExpectedMove> ExpectedMoves(const std::string& name) {
  // Each name has a companion .moves file in the gibo data folder.
  std::ifstream in(DataFile(name + ".moves"));
  std::vector<ExpectedMove> moves;
  std::string line;
  while (std::getline(in, line)) {
    // Lines starting with 'B' are black (2); every other line is taken as white (4).
    short color = line[0] == 'B' ? 2 : 4;
    // The point follows the colour letter and one separator, so it starts at index 2.
    std::string point = line.size() > 2 ? line.substr(2) : "";
    if (point.empty() || point == "tt") {
      moves.push_back({color, 20, 20});
    } else {
      // Letters map to numbers from 'a', as in the record, so "pd" gives (15, 3).
      moves.push_back({color, static_cast<short>(point[0] - 'a'), static_cast<short>(point[1] - 'a')});
    }
  }
  return moves;
}

// The same as ReplayAll with the times dropped, so it can be compared with the listed moves.
std::vector<ExpectedMove> Placed(CGiboRecord& record) {
  std::vector<ExpectedMove> placed;
  for (const Move& m : ReplayAll(record)) placed.push_back({m.color, m.x, m.y});
  return placed;
}

// Each instance runs with one data file name from the list below.
class GiboRecordOtherPrograms : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(GiboRecordOtherPrograms, FileAndTextGiveTheListedMoves) {
  std::string name = GetParam();
  std::vector<ExpectedMove> expected = ExpectedMoves(name);
  // More than 90 listed moves shows that the .moves file was found and read.
  ASSERT_GT(expected.size(), 90u);

  CGiboRecord fromFile;
  ASSERT_TRUE(fromFile.ReadFile(DataFile(name + ".sgf").c_str()));
  EXPECT_EQ(expected, Placed(fromFile));

  CGiboRecord fromText;
  // SetText gets the file's raw bytes, so text and file reading must give the same moves and
  // count.
  ASSERT_TRUE(fromText.SetText(CString(ReadBytes(DataFile(name + ".sgf")))));
  EXPECT_EQ(expected, Placed(fromText));
  EXPECT_EQ(fromFile.GetTotalMoves(), fromText.GetTotalMoves());

  // What we write of it reads back to the same moves.
  CGiboRecord again;
  // The record's own written form must read back to the listed moves as well.
  ASSERT_TRUE(again.SetText(fromFile.ToText()));
  EXPECT_EQ(expected, Placed(again));
}

// Each name needs both a .sgf and a .moves file in the gibo data folder.
INSTANTIATE_TEST_SUITE_P(Files, GiboRecordOtherPrograms,
                         testing::Values("selfplay-5000", "selfplay-5001", "selfplay-5002", "selfplay-5003",
                                         "selfplay-5004", "selfplay-5005", "fox-even", "fox-handicap",
                                         "other-even", "other-handicap"));

TEST(GiboRecordOtherFiles, HandicapStonesInTheRootOrInTheirOwnNode) {
  CGiboRecord record;
  // This file keeps three handicap stones in the root.
  ASSERT_TRUE(record.ReadFile(DataFile("other-handicap.sgf").c_str()));
  EXPECT_EQ(3, record.GetHandicap());
  EXPECT_STREQ("AB[dd][pd][dp]", record.GetSetup());
  // 263 is the three stones plus 260 moves.
  EXPECT_EQ(263, record.GetTotalMoves());
  EXPECT_EQ(1800, record.GetTimeLimit());
  CString komi, a, b, c, d;
  record.GetKomi(komi);
  EXPECT_STREQ("0.5", komi);
  record.GetBlackPlayer(a, b, c, d);
  EXPECT_STREQ("KimSora", a);
  EXPECT_STREQ("RE[W+2.5]", record.GetResult());
  Move m{};
  ASSERT_TRUE(record.GetMove(m.x, m.y, m.color, m.time));
  // The first move carries its own time, 1792, rather than the clock.
  EXPECT_EQ(1792, m.time);

  // This file puts its two stones in a node of their own, yet GetSetup gives the same AB form as a
  // root with stones.
  ASSERT_TRUE(record.ReadFile(DataFile("fox-handicap.sgf").c_str()));
  EXPECT_STREQ("AB[pd][dp]", record.GetSetup());
  // 102 is 100 moves plus the 2 stones.
  EXPECT_EQ(102, record.GetTotalMoves());
  short x, y;
  ASSERT_TRUE(record.GetSetupStone(x, y));
  EXPECT_EQ(15, x);
  EXPECT_EQ(3, y);
  // This root has no OT, so GetRoot has none.
  EXPECT_STREQ("TM[60]DT[2020-08-27]KM[0]HA[2]", record.GetRoot());
}

TEST(GiboRecordOtherFiles, EvenGameRootValues) {
  CGiboRecord record;
  ASSERT_TRUE(record.ReadFile(DataFile("other-even.sgf").c_str()));
  // The first 17 characters are the standard header line.
  EXPECT_STREQ(";FF[4]GM[1]SZ[19]", record.GetRootText().Left(17));
  // No HA property is in this root, so GetRoot ends at KM and GetHandicap gives 0.
  EXPECT_STREQ("TM[600]OT[30:5]DT[2023-11-11]KM[6.5]", record.GetRoot());
  short seconds = 0, periods = 0;
  record.GetOvertime(seconds, periods);
  EXPECT_EQ(30, seconds);
  EXPECT_EQ(5, periods);
  EXPECT_EQ(0, record.GetHandicap());
  EXPECT_EQ(300, record.GetTotalMoves());
  // No times in the file: every move gets the full clock.
  Move m{};
  ASSERT_TRUE(record.GetMove(m.x, m.y, m.color, m.time));
  // Without times, the first move gets the full clock: 600 + 30 × 5 = 750.
  EXPECT_EQ(750, m.time);
}
