#include "TestFiles.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string MakeUniqueFolder(const std::string& name) {
  static unsigned counter = 0;
  char temp[MAX_PATH * 4] = {};
  GetTempPathA(sizeof temp, temp);
  for (;;) {
    std::string path = std::string(temp) + name + " " + std::to_string(GetCurrentProcessId()) +
                       "-" + std::to_string(++counter) + "\\";
    if (CreateDirectoryA(path.c_str(), nullptr))
      return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot create " + path);
  }
}

void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..")
        continue;
      std::string path = folder + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveFolder(path + "\\");
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

} // namespace

TempFolder::TempFolder(const std::string& name) : Folder(MakeUniqueFolder(name)) {}
TempFolder::~TempFolder() { RemoveFolder(Folder); }

void TempFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream(File(name), std::ios::binary) << content;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempFolder::Exists(const std::string& name) const {
  return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TempFolder::SetReadOnly(const std::string& name) const {
  SetFileAttributesA(File(name).c_str(), FILE_ATTRIBUTE_READONLY);
}

bool TempFolder::IsReadOnly(const std::string& name) const {
  DWORD attributes = GetFileAttributesA(File(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::string TestProgramFolder() {
  char path[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string ProfileValue(const std::string& path, const std::string& section,
                         const std::string& key) {
  char value[4096] = {};
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "<absent>", value, sizeof value,
                           path.c_str());
  return value;
}
