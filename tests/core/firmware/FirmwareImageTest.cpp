// The loader families' image check, the image reader and the stored file name.
#include "core/firmware/FirmwareImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// `size` bytes of filler with `signature` written at `at`.
Bytes image(std::size_t size, const FirmwareSignature& signature, std::size_t at = kSignatureOffset) {
    // Fills with 0x5A and writes the signature at `at`, clipped at the end, so a 543-byte image
    // loses the signature's last byte.
    Bytes b(size, 0x5A);
    for (std::size_t i = 0; i < signature.size() && at + i < size; ++i)
        b[at + i] = signature[i];
    return b;
}

Bytes withByte(Bytes b, std::size_t index, std::uint8_t value) {
    // at() throws on an index past the end, so a mistyped case fails loudly.
    b.at(index) = value;
    return b;
}

// 0 means accepted and 10133 refused. The unit's own family signature must fill exactly bytes 512
// to 543. A one-byte shift, a changed byte 512 or 543, a file under 544 bytes or the other
// family's signature is refused, while byte 544 is free.
TEST(FirmwareImage, SignatureInBytes512To543OfTheFamily) {
    const struct {
        const char* what;
        Bytes bytes;
        std::uint8_t model;
        int message;
    } cases[] = {
        {"JD-K4 image, exactly 544 bytes", image(544, kJdK4Signature), 'T', 0},
        {"QM9 CNX2 image", image(4096, kQm9Cnx2Signature), 'S', 0},
        {"QM9 CNX2 image for a JD-K4", image(4096, kQm9Cnx2Signature), 'T', 10133},
        {"JD-K4 image for a QM9 CNX2", image(4096, kJdK4Signature), 'S', 10133},
        {"300-byte file", image(300, kJdK4Signature), 'T', 10133},
        {"543 bytes: signature cut short", image(543, kJdK4Signature), 'T', 10133},
        {"signature one byte early", image(4096, kJdK4Signature, 511), 'T', 10133},
        {"signature one byte late", image(4096, kJdK4Signature, 513), 'T', 10133},
        {"byte 512 differs", withByte(image(4096, kJdK4Signature), 512, 0), 'T', 10133},
        {"byte 543 differs", withByte(image(4096, kJdK4Signature), 543, 0), 'T', 10133},
        {"byte 544 is not part of it", withByte(image(4096, kJdK4Signature), 544, 0), 'T', 0},
        {"blank area", Bytes(4096, 0xFF), 'T', 10133},
        {"empty file", Bytes{}, 'S', 10133},
        {"a family updated by FTP has no signature", image(4096, kJdK4Signature), 'Q', 10133},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkFirmwareImage(c.bytes, c.model), c.message) << c.what;
}

TEST(FirmwareImage, OnlyTheTwoLoaderFamiliesHaveSignatures) {
    EXPECT_EQ(loaderSignature('T'), &kJdK4Signature);
    EXPECT_EQ(loaderSignature('S'), &kQm9Cnx2Signature);
    EXPECT_NE(kJdK4Signature, kQm9Cnx2Signature);
    // Every one of the 256 code values is checked, so no other code may count as a loader family.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(isLoaderFamily(static_cast<std::uint8_t>(code)), code == 'T' || code == 'S') << code;
}

TEST(FirmwareImage, ReadsTheWholeFileByteForByte) {
    const fs::path dir = fs::temp_directory_path() / ("orvex_fwimage_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // CR, LF, a zero byte and 0x1A are bytes a text-mode read could alter or stop at, and 70000
    // bytes exceed any 16-bit length. Only a binary read of the whole file compares equal.
    Bytes bytes = {'\r', '\n', '\n', 0x00, 0xFF, 0x1A, '\r'};
    bytes.resize(70000, 0xFF);
    const fs::path file = dir / "fw.bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(readImageFile(file.string()), bytes);
    // A missing file and a folder both read as nullopt rather than as an empty image.
    EXPECT_EQ(readImageFile((dir / "missing.bin").string()), std::nullopt);
    EXPECT_EQ(readImageFile(dir.string()), std::nullopt);
    fs::remove_all(dir);
}

TEST(FirmwareImage, StoredNameIsTheFileNameWithoutItsFolder) {
    EXPECT_EQ(firmwareFileName("/home/op/fw/QMY_V2_10.bin"), "QMY_V2_10.bin");
    EXPECT_EQ(firmwareFileName("QMY_V2_10.bin"), "QMY_V2_10.bin");
    // Spaces in the folder and in the name are kept as they are.
    EXPECT_EQ(firmwareFileName("/home/op/fw v2/a b.bin"), "a b.bin");
#ifdef _WIN32
    // On Windows both separators end the folder.
    EXPECT_EQ(firmwareFileName("C:\\fw\\QMY_V2_10.bin"), "QMY_V2_10.bin");
    EXPECT_EQ(firmwareFileName("C:/fw/QMY_V2_10.bin"), "QMY_V2_10.bin");
#else
    // A backslash is an ordinary character of a file name here.
    EXPECT_EQ(firmwareFileName("/tmp/a\\b.bin"), "a\\b.bin");
#endif
}

} // namespace
} // namespace orvex
