#include "peers/orvanta/PeerAnswers.h"

#include <cstdlib>
#include <vector>

#include "peers/orvanta/PlaceModel.h"

namespace {

// The server answers under the major the client reads as the same code: room requests under 5,
// waiting-room requests under 3.
int AnswerMajor(const PeerRecord& request) {
  const int major = std::atoi(request.major.c_str());
  return major == 4 ? 5 : major == 2 ? 3 : major;
}

}  // namespace

std::string RefusalOf(const PeerRecord& request) {
  const std::vector<std::string> f = PeerFields(request.payload);
  const int minor = std::atoi(request.minor.c_str());
  const std::string first = f.size() > 0 ? f[0] : std::string();
  const std::string second = f.size() > 1 ? f[1] : std::string();
  return GameServerPeer::Record(AnswerMajor(request), minor == 44 ? 45 : minor, "|" + first + "|" + second + "|0|");
}

std::string FailureOf(const PeerRecord& request, const std::string& text) {
  return GameServerPeer::Record(AnswerMajor(request), std::atoi(request.minor.c_str()), "|0|" + text + "|", "0");
}
