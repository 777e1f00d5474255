/*
 * Turns a decoded PiPL property list into an EffectListing and unpacks the packed version word.
 * listingFromPipl looks each property up by its natural key and reads it in the form that key
 * uses: a four-character code, a counted string, a NUL-terminated string, a little-endian word, or
 * a pair of 16-bit halves. It throws PiplError at the first required property that is missing, or
 * at any present property whose data does not fit its form.
 */
#include "hostsim/effect_listing.h"

namespace ostra::hostsim {
namespace {

// A linear scan that returns the first match, so with duplicate keys the earlier property wins.
const PiplProperty* find(const std::vector<PiplProperty>& properties, const std::string& key) {
  for (const PiplProperty& property : properties) {
    if (property.naturalKey() == key) return &property;
  }
  return nullptr;
}

const PiplProperty& require(const std::vector<PiplProperty>& properties, const std::string& key) {
  const PiplProperty* property = find(properties, key);
  if (property == nullptr) throw PiplError("PiPL has no '" + key + "' property");
  return *property;
}

void expectSize(const PiplProperty& property, size_t size) {
  if (property.data.size() != size) {
    throw PiplError("PiPL property '" + property.naturalKey() + "' holds " +
                    std::to_string(property.data.size()) + " bytes, expected " +
                    std::to_string(size));
  }
}

// Little-endian: bytes {0x01, 0x00, 0x08, 0x00} give 0x80001. Callers check the size first,
// because no bounds check happens here.
uint32_t u32At(const std::vector<uint8_t>& data, size_t at) {
  return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
         static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
}

int u16At(const std::vector<uint8_t>& data, size_t at) { return data[at] | data[at + 1] << 8; }

std::string fourCharCode(const PiplProperty& property) {
  expectSize(property, 4);
  // The bytes are stored last character first, so reversing them gives the natural reading.
  return {property.data.rbegin(), property.data.rend()};
}

// One length byte, then the characters; the rest of the data is padding.
std::string countedString(const PiplProperty& property) {
  const std::vector<uint8_t>& data = property.data;
  // The length byte plus that many characters must fit. {3, 'a', 'b', 'c', 0} gives "abc" with the
  // trailing byte as padding, while empty data or {5, 'a'} throws.
  if (data.empty() || size_t{data[0]} + 1 > data.size()) {
    throw PiplError("PiPL property '" + property.naturalKey() +
                    "': counted string runs past its data");
  }
  return {data.begin() + 1, data.begin() + 1 + data[0]};
}

std::string terminatedString(const PiplProperty& property) {
  const std::vector<uint8_t>& data = property.data;
  // Stops at the first NUL and ignores the bytes after it; empty data, or data with no NUL,
  // throws.
  for (size_t end = 0; end < data.size(); ++end) {
    if (data[end] == 0) return {data.begin(), data.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  throw PiplError("PiPL property '" + property.naturalKey() + "': string is not NUL-terminated");
}

uint32_t word32(const PiplProperty* property) {
  // A missing optional property reads as 0, but a present one of the wrong size still throws.
  if (property == nullptr) return 0;
  expectSize(*property, 4);
  return u32At(property->data, 0);
}

VersionPair versionPair(const PiplProperty* property) {
  if (property == nullptr) return {};
  expectSize(*property, 4);
  return {u16At(property->data, 0), u16At(property->data, 2)};
}

std::string optionalCountedString(const PiplProperty* property) {
  return property == nullptr ? std::string() : countedString(*property);
}

}  // namespace

EffectListing listingFromPipl(const std::vector<PiplProperty>& properties) {
  EffectListing listing;
  // Required properties are read first and in this order, so a list missing several of them
  // reports kind before name before 8664.
  listing.kind = fourCharCode(require(properties, "kind"));
  listing.name = countedString(require(properties, "name"));
  listing.entryPoint = terminatedString(require(properties, "8664"));
  listing.category = optionalCountedString(find(properties, "catg"));
  listing.matchName = optionalCountedString(find(properties, "eMNA"));
  listing.piplVersion = versionPair(find(properties, "ePVR"));
  listing.specVersion = versionPair(find(properties, "eSVR"));
  listing.version = word32(find(properties, "eVER"));
  listing.globalFlags = word32(find(properties, "eGLO"));
  listing.flags2 = word32(find(properties, "eGL2"));
  listing.hostFlags = word32(find(properties, "aeFL"));
  return listing;
}

VersionWord decodeVersionWord(uint32_t word) {
  // Bits 19–22 give major, 15–18 minor, 11–14 bug, 9–10 stage and 0–8 build; bits above 22 are
  // dropped. For example, 0x109805 gives 2, 1, 3, 0, 5.
  return {(word >> 19) & 0xF, (word >> 15) & 0xF, (word >> 11) & 0xF, (word >> 9) & 0x3,
          word & 0x1FF};
}

std::string formatVersionWord(uint32_t word) {
  const VersionWord v = decodeVersionWord(word);
  std::string text = std::to_string(v.major) + "." + std::to_string(v.minor);
  // The stage field is never shown, so 0x109805 prints as "2.1.3 (build 5)".
  if (v.bug != 0) text += "." + std::to_string(v.bug);
  return text + " (build " + std::to_string(v.build) + ")";
}

}  // namespace ostra::hostsim
