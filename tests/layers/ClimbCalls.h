// ClimbCalls.h: the checker that keeps the bridge and the windows above it
// calling the bridge's own functions. A wrapper of a layer below the bridge
// that reads a member of its layer's call record which the bridge fills
// climbs back to the bridge through that pointer: above the bridge, the
// body the member lands in is called directly instead.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace climbs {

// One call of a climbing wrapper: the file relative to the tree's root, its
// 1-based line, the wrapper called, the record member it climbs through
// ("UnitsCalls.setUnitPath") and the body the bridge fills it with.
struct ClimbingCall {
    std::string file;
    int line = 0;
    std::string wrapper;
    std::string member;
    std::string body;
};

// Every call of a climbing wrapper in the .cpp and .h files of bridge/,
// windows/ and mapwin/ under root, in path order. The layers are the tree's
// folders, lowest first (the top-level CMakeLists.txt's order); those above "core" and
// below "bridge" hold the wrappers (the core's forwarders, the sound
// player's and the Arena's, are the floor every layer calls). A wrapper is a function defined at namespace
// level in a .cpp of those folders whose body reads a member of a call
// record (`XCallsSeam().Get().member`, or through a local taken from
// `XCallsSeam().Get()`); it climbs when a .cpp of bridge/ sets that member
// (`record.member = ...` on a local taken from the seam, or
// `SetMember(&XCalls::member, ...)`). A wrapper is recognised by its
// qualified name (`game2ui::IsVisibleToPlayer(`), one in the global
// namespace also by its bare name where it is called (not declared).
// Comments and string literals are skipped.
std::vector<ClimbingCall> FindClimbingCalls(const std::filesystem::path& root,
                                            const std::vector<std::string>& layers);

// "windows/PanelButton.cpp:274: Game2UI::SetUnitPath climbs through
// UnitsCalls.setUnitPath; call Game2UI_calls::SetUnitPath"
std::string Describe(const ClimbingCall& call);

}  // namespace climbs
