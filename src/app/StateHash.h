// A 64-bit digest of the running game's state after a frame, for telling whether two runs of one
// seed and one input play the same game. It reads only game values, never pointers or the order
// of allocations, so it agrees across engines and processes. Recordings carry it for replay checks:
// the fields and their order below are part of that format; change both together.
//
// FNV-1a (64 bits) over, in this order (integers as 32-bit little-endian, floats by their exact
// bit pattern as 32-bit little-endian, flags as one byte 0 or 1):
//   1. the time scale
//   2. the game manager's level (0 without a manager) and phase (-1 without one)
//   3. the money
//   4. the player's crowd: a flag (is there a level with a crowd); if so, its shown members as a
//      member list (below), then the hidden members and the members hidden under equipment
//   5. the enemy crowds: their number (0 without a level); for each, a flag (still there) and,
//      if so, its members as a member list
//   6. the boss: a flag (is there one); if so, its HP and whether it died
//   7. the result: decided, success (both false without a level)
// A member list is its length, then for each member in the crowd's order a flag (still there)
// and, if so, its local position x, y, z (as stored: a change of one bit shows even where the
// world position rounds it away) and its world position x, y, z (which carries the crowd's
// movement down the track).
#pragma once

#include <cstdint>
#include <string>

// The digest of the current engine's game as it stands now.
uint64_t FrameStateHash();

// "frame N hash HEX", HEX being 16 lower-case hex digits: what `--hash-frames` prints per frame.
std::string FrameHashLine(int64_t frame, uint64_t hash);
