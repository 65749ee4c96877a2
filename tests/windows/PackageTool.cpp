// The release checks a Windows runner makes with nothing but the built programs:
//   PackageTool verify ZIP SUMFILE   the zip's SHA-256 is the first word of the sum file
//   PackageTool unzip ZIP FOLDER     unpacks the zip's files into the folder (which must exist)
// Exit status 0 on success; otherwise one line says what failed.
#include <windows.h>

#include <bcrypt.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Handles.h"
#include "WideText.h"

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does, so callers judge
// by the content: Unzip then finds no end record.
std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  char buffer[65536];
  DWORD read = 0;
  // At the end of a file ReadFile succeeds with zero bytes, so the count has to end the loop as
  // well.
  while (file && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Releases a hashing provider of the system's cryptography.
struct Provider {
  // Stays null when opening the provider fails, and the destructor then closes nothing.
  BCRYPT_ALG_HANDLE Handle = nullptr;
  ~Provider() {
    if (Handle)
      BCryptCloseAlgorithmProvider(Handle, 0);
  }
};

// Returns 64 lowercase hex digits. The error text is shorter, so it can never equal a sum that
// passes Verify's length test.
std::string Sha256Hex(const std::string& bytes) {
  Provider sha256;
  unsigned char digest[32] = {};
  if (BCryptOpenAlgorithmProvider(&sha256.Handle, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0 ||
      BCryptHash(sha256.Handle, nullptr, 0, (PUCHAR)bytes.data(), ULONG(bytes.size()), digest,
                 sizeof digest) != 0)
    return "(cannot hash)";
  std::string hex;
  for (unsigned char byte : digest) {
    // High half first: byte 0xAF gives index 10, 'a', then index 15, 'f'.
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 15];
  }
  return hex;
}

int Verify(const std::string& zip, const std::string& sumFile) {
  std::string sums = ReadFileBytes(sumFile);
  // Without any blank or line end the search gives npos, and substr takes the whole text. The
  // comparison below is exact, so the sum must be in lowercase.
  std::string expected = sums.substr(0, sums.find_first_of(" \t\r\n"));
  std::string actual = Sha256Hex(ReadFileBytes(zip));
  if (expected.size() != 64 || actual != expected) {
    std::printf("SHA-256 of %s is %s, %s says %s\n", zip.c_str(), actual.c_str(), sumFile.c_str(),
                expected.c_str());
    return 1;
  }
  std::printf("%s: SHA-256 %s as %s says\n", zip.c_str(), actual.c_str(), sumFile.c_str());
  return 0;
}

// Reads a little-endian number of up to four bytes, starting from the last: bytes 34 12 (hex) give
// 0x12, then 0x12 << 8 | 0x34 = 0x1234. The cast keeps bytes from 0x80 up from being
// sign-extended. The caller must keep at + size within bytes.
uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Inflates raw deflate data of a known unpacked size.
bool Inflate(const std::string& packed, std::string& unpacked) {
  z_stream stream{};
  // Negative window bits tell zlib to expect no header or trailer, which is how zip entries hold
  // their data.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    return false;
  stream.next_in = (Bytef*)packed.data();
  stream.avail_in = uInt(packed.size());
  // Writes straight into the string's buffer, so the caller must already have given unpacked its
  // final size.
  stream.next_out = (Bytef*)unpacked.data();
  stream.avail_out = uInt(unpacked.size());
  int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  // The stream must end and also fill the buffer exactly; data shorter or longer than the stated
  // size fails.
  return result == Z_STREAM_END && stream.avail_out == 0;
}

// Walks the central directory at the zip's end; only flat zips of stored or deflated files.
int Unzip(const std::string& zip, const std::string& folder) {
  std::string bytes = ReadFileBytes(zip);
  // Searches backwards because the end record comes last, followed only by an optional comment.
  // Its fixed part is 22 bytes, with the entry count at 10 and the directory's offset at 16.
  size_t end = bytes.rfind(std::string("PK\5\6", 4));
  if (end == std::string::npos || end + 22 > bytes.size()) {
    std::printf("%s is not a zip\n", zip.c_str());
    return 1;
  }
  uint32_t entries = Little(bytes, end + 10, 2), at = Little(bytes, end + 16, 4);
  for (uint32_t i = 0; i < entries; ++i) {
    uint32_t method = Little(bytes, at + 10, 2), crc = Little(bytes, at + 16, 4);
    uint32_t packedSize = Little(bytes, at + 20, 4), size = Little(bytes, at + 24, 4);
    uint32_t nameLength = Little(bytes, at + 28, 2), extra = Little(bytes, at + 30, 2);
    uint32_t comment = Little(bytes, at + 32, 2), local = Little(bytes, at + 42, 4);
    std::string name = bytes.substr(at + 46, nameLength);
    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the data's start is worked out from those: 30 fixed bytes plus both.
    size_t data = local + 30 + Little(bytes, local + 26, 2) + Little(bytes, local + 28, 2);
    std::string packed = bytes.substr(data, packedSize), unpacked(size, '\0');
    // Method 0 is stored, 8 is deflated; any other leaves ok false. The comma expression makes the
    // copy count as success.
    bool ok = method == 0 ? (unpacked = packed, true) : method == 8 && Inflate(packed, unpacked);
    // The order matters: a file is written only after its checksum matches. Files unpacked before
    // a failure stay in the folder.
    if (!ok || crc32(0, (const Bytef*)unpacked.data(), uInt(size)) != crc ||
        !WriteFileBytes(folder + "\\" + name, unpacked)) {
      std::printf("cannot unpack %s from %s\n", name.c_str(), zip.c_str());
      return 1;
    }
    std::printf("unpacked %s (%u bytes)\n", name.c_str(), size);
    // A directory record is 46 fixed bytes plus three variable fields; with a 9-byte name and
    // nothing else, the next starts 55 bytes on.
    at += 46 + nameLength + extra + comment;
  }
  return 0;
}

} // namespace

// Arguments become UTF-8 here and go back to wide text only when a file is opened. Wrong usage
// returns 2, apart from the 1 of a failed check.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(Utf8(argv[i]));
  if (arguments.size() == 3 && arguments[0] == "verify")
    return Verify(arguments[1], arguments[2]);
  if (arguments.size() == 3 && arguments[0] == "unzip")
    return Unzip(arguments[1], arguments[2]);
  std::printf("usage: PackageTool verify ZIP SUMFILE | unzip ZIP FOLDER\n");
  return 2;
}
