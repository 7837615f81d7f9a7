/*
 * Checks and reads the firmware images of the datagram-loader families. The model code's firmware
 * path selects the signature, the check compares it at offset 512, and the reader returns the
 * whole file for that check and for the transfer.
 */
#include "core/firmware/FirmwareImage.h"

#include "core/units/UnitFamilies.h"
#include "core/util/PathText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvex {

bool isLoaderFamily(std::uint8_t modelCode) {
    return loaderSignature(modelCode) != nullptr;
}

const FirmwareSignature* loaderSignature(std::uint8_t modelCode) {
    // Only the two loader paths have a signature; FTP and refused families yield null.
    switch (unitFamily(modelCode).firmware) {
    case FirmwarePath::LoaderJdK4:
        return &kJdK4Signature;
    case FirmwarePath::LoaderQm9Cnx2:
        return &kQm9Cnx2Signature;
    case FirmwarePath::Ftp:
    case FirmwarePath::Refused:
        break;
    }
    return nullptr;
}

int checkFirmwareImage(std::span<const std::uint8_t> image, std::uint8_t modelCode) {
    const FirmwareSignature* signature = loaderSignature(modelCode);
    // Anything under 544 bytes is refused here, so the subspan below always stays in range.
    if (!signature || image.size() < kMinimumImageSize)
        return kImageContentMessage;
    const auto area = image.subspan(kSignatureOffset, signature->size());
    return std::equal(area.begin(), area.end(), signature->begin()) ? 0 : kImageContentMessage;
}

std::optional<std::vector<std::uint8_t>> readImageFile(const std::string& path) {
    const std::filesystem::path file = pathFromUtf8(path);
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching end of file is not a failure; only badbit marks a read error, and an empty file
    // gives an empty vector.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string firmwareFileName(const std::string& localPath) {
    return pathToUtf8(pathFromUtf8(localPath).filename());
}

} // namespace orvex
