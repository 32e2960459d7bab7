/*
 * Judges a SQLite database and its write-ahead log from their raw bytes, and moves or copies a
 * damaged store to an unused name. The checks only read and report a reason as text, empty when
 * they find nothing to object to. The log check recomputes the running checksum frame by frame, so
 * it must start at the header and go in order. Moving and copying both take their target from the
 * same name search, which covers the companion files too.
 */
#include "engine/prefs/StoreFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace rg::storefiles {

namespace fs = std::filesystem;

namespace {

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    // The link itself is examined, so a dangling symlink still counts as a taken name.
    return fs::exists(fs::symlink_status(p, ec));
}

std::vector<unsigned char> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t LittleEndian32(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// The WAL's running checksum: pairs of 32-bit words in the byte order its
// magic number names.
struct WalChecksum {
    bool bigEndian;
    std::uint32_t s1 = 0, s2 = 0;
    // The sums wrap at 32 bits and carry over between calls. From zero, words 1 and 2 give s1 = 1,
    // s2 = 3; words 3 and 4 then give s1 = 7, s2 = 14.
    void Add(const unsigned char* data, size_t bytes) {
        for (size_t i = 0; i + 8 <= bytes; i += 8) {
            const std::uint32_t a = bigEndian ? BigEndian32(data + i) : LittleEndian32(data + i);
            const std::uint32_t b =
                bigEndian ? BigEndian32(data + i + 4) : LittleEndian32(data + i + 4);
            s1 += a + s2;
            s2 += b + s1;
        }
    }
    // Stored sums are big-endian whichever word order the magic number selects.
    bool Matches(const unsigned char* stored) const {
        return s1 == BigEndian32(stored) && s2 == BigEndian32(stored + 4);
    }
};

constexpr size_t kWalHeader = 32;
constexpr size_t kFrameHeader = 24;
constexpr std::uint32_t kWalMagic = 0x377f0682;

}  // namespace

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

bool HasBytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return !ec && size > 0;
}

bool LooksLikeSqlite(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    // The sixteenth byte compared is the literal's terminating zero, which is part of the file
    // header.
    return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

std::string TruncatedBesideWal(const fs::path& file) {
    if (!HasBytes(WithSuffix(file, "-wal"))) return {};
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return {};
    if (size == 0) return "empty main file beside a write-ahead log";
    std::ifstream in(file, std::ios::binary);
    unsigned char h[100] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (in.gcount() < static_cast<std::streamsize>(sizeof h))
        return "main file cut short beside a write-ahead log";
    const std::uint32_t rawPage = std::uint32_t(h[16]) << 8 | h[17];
    // The two-byte field cannot hold 65536, so the format writes that size as 1.
    const std::uint64_t page = rawPage == 1 ? 65536 : rawPage;
    if (page < 512) return {};  // not a header SQLite would accept; it says so itself
    // The page count in the header is valid only when its version stamp
    // matches the change counter.
    const std::uint64_t pages =
        BigEndian32(h + 24) == BigEndian32(h + 92) ? BigEndian32(h + 28) : 0;
    // With 4096-byte pages and a count of 10, a file of 36864 bytes is whole pages but short of
    // 40960. An unreliable count becomes 0, leaving only the whole-page test.
    if (size % page != 0 || size < pages * page)
        return "main file cut short beside a write-ahead log";
    return {};
}

std::string WalDamage(const fs::path& file) {
    const std::vector<unsigned char> wal = ReadAll(WithSuffix(file, "-wal"));
    if (wal.size() < kWalHeader) return {};
    const std::uint32_t magic = BigEndian32(wal.data());
    // The lowest bit chooses the checksum's byte order, so it is masked out here and read below.
    if ((magic & ~1u) != kWalMagic) return {};  // not a log SQLite would read
    const std::uint32_t page = BigEndian32(wal.data() + 8);
    if (page < 512 || page > 65536 || (page & (page - 1)) != 0)
        return "write-ahead log header damaged";
    WalChecksum sum{(magic & 1) != 0};
    sum.Add(wal.data(), 24);
    const size_t frame = kFrameHeader + page;
    if (!sum.Matches(wal.data() + 24)) {
        // A bad header counts as damage only when a full frame follows it: with 4096-byte pages,
        // from 32 + 4120 = 4152 bytes.
        return wal.size() >= kWalHeader + frame ? "write-ahead log header damaged" : "";
    }
    const unsigned char* salts = wal.data() + 16;
    // Bytes 8 to 15 of a frame header repeat the log header's salts; a mismatch marks a leftover
    // from before the log was restarted.
    const auto ofThisLog = [&](size_t at) {
        return std::memcmp(wal.data() + at + 8, salts, 8) == 0;
    };
    size_t at = kWalHeader;
    for (; at + frame <= wal.size(); at += frame) {
        if (!ofThisLog(at)) return {};  // the rest is an older generation
        // Each frame's sum continues from the previous one and covers the first 8 header bytes
        // plus the page, not the salts or the stored sum.
        sum.Add(wal.data() + at, 8);
        sum.Add(wal.data() + at + kFrameHeader, page);
        if (!sum.Matches(wal.data() + at + 16)) break;
    }
    // Later frames are matched by salts alone, because their sums build on the failed one. With
    // 4120-byte frames, a failure at offset 8272 is reported as frame 3. If no frame failed, too
    // few bytes remain for this loop to run.
    for (size_t later = at + frame; later + frame <= wal.size(); later += frame) {
        if (ofThisLog(later)) {
            return "write-ahead log frame " + std::to_string((at - kWalHeader) / frame + 1) +
                   " fails its checksum with later frames behind it";
        }
    }
    return {};
}

fs::path AsideName(const fs::path& file) {
    const std::string stamp = ".damaged-" + Timestamp();
    for (int n = 1;; ++n) {
        const fs::path target = WithSuffix(file, n == 1 ? stamp : stamp + "-" + std::to_string(n));
        bool taken = Exists(target);
        // A leftover companion also rules a name out, since SQLite would pair it with a database
        // placed there.
        for (const char* c : kCompanions) taken = taken || Exists(WithSuffix(target, c));
        if (!taken) return target;
    }
}

fs::path MoveAside(const fs::path& file, std::string& error) {
    const fs::path target = AsideName(file);
    std::error_code ec;
    // The main file goes first, so a failed rename returns with the companions still beside it. A
    // missing main file is no error: its companions still move.
    if (Exists(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    // A WAL left behind would be replayed into the fresh database, so the
    // companions go with the main file; the shared-memory index is rebuilt.
    for (const char* c : kCompanions) {
        const fs::path companion = WithSuffix(file, c);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, c), ec);
        if (ec) fs::remove(companion, ec);
    }
    return target;
}

fs::path CopyAside(const fs::path& file, std::string& error) {
    const fs::path target = AsideName(file);
    std::error_code ec;
    fs::copy_file(file, target, ec);
    if (!ec && Exists(WithSuffix(file, "-wal")))
        fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(target, "-wal"), ec);
    // A failure on either file returns an empty path; a main copy already made stays on disk.
    if (ec) {
        error = ec.message();
        return {};
    }
    return target;
}

bool IsReadOnly(const fs::path& file) {
    // SQLite creates its log and shared-memory files in the folder, so a writable file in an
    // unwritable folder counts as read-only. A bare file name has no parent path and means the
    // current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (Exists(file) && access(file.c_str(), W_OK) != 0) return true;
    return Exists(folder) && access(folder.c_str(), W_OK) != 0;
}

}  // namespace rg::storefiles
