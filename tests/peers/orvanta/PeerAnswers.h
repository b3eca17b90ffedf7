#pragma once
// The peer's answers that end a client's request otherwise than by agreeing to it: the refusal in
// the answer's own field and the failure reply. Any request can be answered either way.

#include <string>

#include "peers/orvanta/GameServerPeer.h"

// The answer to request with its answer field (field 2) "0": the room request's own minor (the
// request for counting is answered under 45), after the request's first two fields.
std::string RefusalOf(const PeerRecord& request);
// The failure reply to request: its own major and minor (a room request's under 5, a waiting
// room's under 3), flag 0, reason "0" and text as the explanation.
std::string FailureOf(const PeerRecord& request, const std::string& text);
