// Runs fuzz inputs through a fuzz target without the fuzzer: every file of
// the folders given (the seed corpus and the kept crashers) once. The first
// folder is the corpus: an empty or missing corpus fails, since a replay of
// nothing would pass without testing anything.
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2 || QDir(QString::fromLocal8Bit(argv[1])).entryList(QDir::Files).isEmpty()) {
        std::fprintf(stderr, "no corpus: %s holds no files\n", argc < 2 ? "(none given)" : argv[1]);
        return 1;
    }
    int files = 0;
    for (int a = 1; a < argc; ++a) {
        QDir dir(QString::fromLocal8Bit(argv[a]));
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++files;
        }
    }
    std::printf("%d passed, 0 failed\n", files);
    return 0;
}
