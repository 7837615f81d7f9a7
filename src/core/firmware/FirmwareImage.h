#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex {

// The firmware images of the two datagram-loader families (JD-K4 'T', QM9 CNX2 'S'). A valid image
// carries its family's 32-byte signature in file bytes 512 to 543; anything shorter than 544 bytes
// is refused. The signatures are defined here and nowhere else.
using FirmwareSignature = std::array<std::uint8_t, 32>;

inline constexpr std::size_t kSignatureOffset = 512;
inline constexpr std::size_t kMinimumImageSize = kSignatureOffset + std::tuple_size_v<FirmwareSignature>; // 544
inline constexpr int kImageContentMessage = 10133;

namespace detail {
template <std::size_t N> constexpr FirmwareSignature signatureFrom(const char (&text)[N]) {
    static_assert(N == 33, "a firmware signature is exactly 32 bytes");
    FirmwareSignature s{};
    for (std::size_t i = 0; i < 32; ++i)
        s[i] = static_cast<std::uint8_t>(text[i]);
    return s;
}
} // namespace detail

// Printable, family-specific and unlike the blank fill (0x00 or 0xFF) of an unprogrammed area.
inline constexpr FirmwareSignature kJdK4Signature = detail::signatureFrom("ORVEX LOADER IMAGE/JD-K4 (T) V01");
inline constexpr FirmwareSignature kQm9Cnx2Signature = detail::signatureFrom("ORVEX LOADER IMAGE/QM9CNX2(S)V01");

// True for the model codes whose firmware goes through the datagram loader ('T', 'S').
bool isLoaderFamily(std::uint8_t modelCode);

// The signature an image for the family must carry; null for the families updated by FTP.
const FirmwareSignature* loaderSignature(std::uint8_t modelCode);

// Checks an image for a loader family: 0 when it is at least 544 bytes long and bytes 512..543
// equal the family's signature, else 10133 (also for a family without a signature).
int checkFirmwareImage(std::span<const std::uint8_t> image, std::uint8_t modelCode);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readImageFile(const std::string& path);

// The local file's name without its folder, by this platform's path rules: the name under which
// the image is stored on the unit and which the 'C' request names.
std::string firmwareFileName(const std::string& localPath);

} // namespace orvex
