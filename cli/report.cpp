/*
 * Turns what the effect module reports into text for the user: the About message, a one-line
 * version and the PiPL listing. versionText sends About through aboutText, so it throws whenever
 * About fails.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "host_errors.h"

namespace ostra::cli {
namespace {

std::string hex(uint32_t value) {
  char text[16];
  // Prints eight uppercase hex digits after 0x, for example 0x00000001; that is 10 characters plus
  // the terminator, which fits in 16 bytes.
  std::snprintf(text, sizeof(text), "0x%08X", value);
  return text;
}

std::string pair(const hostsim::VersionPair& version) {
  // Joins major and minor with a dot, for example 4 and 2 give 4.2.
  return std::to_string(version.major) + "." + std::to_string(version.minor);
}

}  // namespace

std::string aboutText(hostsim::Host& host) {
  const hostsim::CallResult result = host.send(PF_Cmd_ABOUT);
  if (result.err != PF_Err_NONE) {
    throw std::runtime_error("About failed: the module returned " + describeError(result.err));
  }
  const PF_OutData& out = host.outData();
  // return_msg need not be terminated by the module; never read past its end.
  const char* end = std::find(out.return_msg, out.return_msg + sizeof(out.return_msg), '\0');
  std::string text(out.return_msg, end);
  // A CRLF pair becomes two newlines; either way versionText's cut at the first newline keeps only
  // the first line.
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

std::string versionText(hostsim::Host& host) {
  const std::string about = aboutText(host);
  // With no newline, find returns npos and substr keeps the whole About text.
  return about.substr(0, about.find('\n')) + "; module version " +
         hostsim::formatVersionWord(host.listing().version);
}

void printListing(const hostsim::EffectListing& listing, std::ostream& out) {
  out << "name:          " << listing.name << '\n'
      << "category:      " << listing.category << '\n'
      << "match name:    " << listing.matchName << '\n'
      << "entry point:   " << listing.entryPoint << '\n'
      << "kind:          " << listing.kind << '\n'
      << "PiPL version:  " << pair(listing.piplVersion) << '\n'
      << "API version:   " << pair(listing.specVersion) << '\n'
      << "version:       " << hostsim::formatVersionWord(listing.version) << '\n'
      << "global flags:  " << hex(listing.globalFlags) << '\n'
      << "flags 2:       " << hex(listing.flags2) << '\n'
      << "host flags:    " << hex(listing.hostFlags) << '\n';
}

}  // namespace ostra::cli
