#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The CSV data file: csvopen, csvwrite, csvread, csveof, csvclose.
std::span<const CommandRow> CsvCommands();

}  // namespace velmora
