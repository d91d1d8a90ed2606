// Watches a match through the battle's events and keeps its story: a JSON-lines event log (frame,
// event, match time and the event's own fields) and the summary an automatic run prints. It only
// observes; the battle never depends on it, nor on who plays (a person, a script, the automatic
// player). Attached once for a run, it logs every match of the run in order into the same stream:
// each match's lines run from its "matchRegistered" to its "matchEnded", and the next match's
// "matchRegistered" starts over the per-match numbering (unit serials, sides, match time). An
// online match's "matchRegistered" carries its "matchId" and is written once the id is known (when
// the battle starts, or at its end if it never did); its "unitSpawned" lines carry the unit's "id".
#pragma once
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class AIUnit;
struct Match;
class ModeBase;
class Player;
class Temple;

class MatchLog {
public:
    // Subscribes to the battle controllers of the running App. Lines go to `out` when given.
    explicit MatchLog(std::ostream* out = nullptr);
    // True once the running App has the battle controllers the log subscribes to (after the App's
    // services start, on the first frame).
    static bool CanAttach();
    ~MatchLog();
    MatchLog(const MatchLog&) = delete;
    MatchLog& operator=(const MatchLog&) = delete;

    bool MatchEnded() const { return _matchEnded; }
    // {"winner", "winnerSide", "endType", "matchSeconds", "unitsSpawned": {"first","second"},
    //  "templeHealth": {"first","second"}} of the last match.
    nlohmann::ordered_json Summary() const;
    // Every line written so far, in order.
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    void StartMatch();
    void WriteRegistered(const Match& match);
    void WritePendingRegistration();
    void Write(const char* event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    void WatchTemples();
    void StopWatchingTemples();
    // "first" for the first player's side, "second" otherwise.
    std::string SideOf(const Player* player) const;
    int SerialOf(const AIUnit* unit) const;
    double MatchSeconds() const;

    std::ostream* _out = nullptr;
    // Held from the mode's start to the match's end: the mode is disposed just before the end is
    // announced, and the end still reads its clock and temples.
    std::shared_ptr<ModeBase> _mode;
    std::string _firstPlayerId;
    // A temple's subscription ends harmlessly when the temple went first.
    std::vector<engine::Subscription> _templeSubscriptions;
    std::vector<std::string> _lines;
    // Training units all carry the network id 0, so the log numbers units itself, in creation order.
    std::map<const AIUnit*, int> _serials;
    int _nextSerial = 0;
    int _unitsSpawned[2] = {0, 0};
    int _templeHealth[2] = {0, 0};
    // An online match: its units' shared ids and its match id are logged too.
    bool _online = false;
    std::shared_ptr<Match> _pendingRegistration;
    bool _matchStarted = false;
    bool _matchEnded = false;
    float _clockAtStart = 0;
    double _matchSeconds = 0;
    std::string _winner;
    std::string _endType = "Undefined";
    // Last, so the handlers go before the state they write.
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Quillmoor::Lanefall
