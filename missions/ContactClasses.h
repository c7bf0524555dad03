// ContactClasses.h: the class bits of a contact (Contact::GetTypeFlags) that
// the missions tell apart when they classify, reach and attack contacts.
#pragma once

#include <cstdint>

constexpr uint32_t CLASS_SURFACE = 0x1;
constexpr uint32_t CLASS_SUBSURFACE = 0x2;
constexpr uint32_t CLASS_AIR = 0x4;
constexpr uint32_t CLASS_MISSILE = 0x8;
// A contact the missions leave alone.
constexpr uint32_t CLASS_IGNORED = 0x10;
constexpr uint32_t CLASS_TORPEDO = 0x800;
