// Runs a fuzz target's LLVMFuzzerTestOneInput once on each file named on the command line,
// without libFuzzer, so that a plain build of it can replay a corpus under valgrind. Each file's
// name goes to stderr before it runs, so that what valgrind reports can be told apart by file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 2;
    }
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "FILE %s\n", argv[i]);
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  return 0;
}
