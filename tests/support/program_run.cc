#include "support/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gtest/gtest.h"

namespace quad::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "quad-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) std::abort();
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view content) const {
  std::ofstream out(file(name), std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string TempDir::read(std::string_view name) const {
  EXPECT_TRUE(exists(name)) << "missing output file " << name;
  return readFile(file(name));
}

bool TempDir::exists(std::string_view name) const { return fs::exists(file(name)); }

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string programPath(std::string_view program) {
  return std::string(QUAD_BIN_DIR) + "/" + std::string(program);
}

std::string sourcePath(std::string_view relative) {
  return std::string(QUAD_SOURCE_DIR) + "/" + std::string(relative);
}

std::string maskRunTime(std::string text) {
  static const std::string kLead = "This program has run for: ";
  static const std::string kTail = " seconds.";
  std::string masked;
  std::size_t from = 0;
  std::size_t at;
  while ((at = text.find(kLead, from)) != std::string::npos) {
    std::size_t begin = at + kLead.size();
    std::size_t end = text.find(kTail, begin);
    if (end == std::string::npos) break;
    // Only a number in the general format is masked; anything else stays
    // and fails the comparison.
    if (end == begin || text.find_first_not_of("0123456789.e+-", begin) < end) {
      masked.append(text, from, begin - from);
      from = begin;
      continue;
    }
    masked.append(text, from, begin - from).append("T");
    from = end;
  }
  masked.append(text, from, std::string::npos);
  return masked;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

namespace {

RunResult runWith(std::string_view program, const std::vector<std::string>& args,
                  const std::string& workDir, bool combine) {
  TempDir capture;
  const std::string outPath = capture.file("out");
  const std::string errPath = capture.file("err");
  const std::string binary = programPath(program);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(workDir.c_str()) != 0) ::_exit(126);
    int devNull = ::open("/dev/null", O_RDONLY);
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = combine ? out : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(devNull, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (combine) {
    result.combined = readFile(outPath);
  } else {
    result.out = readFile(outPath);
    result.err = readFile(errPath);
  }
  return result;
}

}  // namespace

RunResult run(std::string_view program, const std::vector<std::string>& args,
              const std::string& workDir) {
  return runWith(program, args, workDir, false);
}

RunResult runCombined(std::string_view program, const std::vector<std::string>& args,
                      const std::string& workDir) {
  return runWith(program, args, workDir, true);
}

}  // namespace quad::testing
