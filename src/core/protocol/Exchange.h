#pragma once
#include "core/commands/CommandResult.h"
#include "core/commands/Services.h"

#include <cstdint>
#include <span>

namespace orvex {

// One exchange of a unit command over a fresh link: drops the datagrams already waiting on it,
// sends the request to `destination`, runs the single-reply wait of the wait letter `letter`
// (which reports the outcome), closes the link. The request's own letter (byte 1) is dropped by
// the wait like the wait letter.
CommandResult exchangeWithUnit(const Services& services, std::uint32_t destination,
                               std::span<const std::uint8_t> request, std::uint8_t letter);

} // namespace orvex
