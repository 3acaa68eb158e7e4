#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "Engine/Core/Engine.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveLoadFileSystem.h"

namespace {

constexpr size_t SaveBytes = 200 * 1024;

std::string Folder() {
    auto folder = std::filesystem::temp_directory_path() / "teatime-bench-saves";
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string Payload() {
    std::string inventory = "{\"items\":[";
    while (inventory.size() < SaveBytes) inventory += "{\"key\":\"tomato\",\"quantity\":12,\"props\":{\"grown\":true}},";
    inventory += "{}]}";
    return inventory;
}

template <class T>
T Run(engine::Engine& engine, engine::Task<T> task) {
    std::optional<T> result;
    auto wrapper = [](engine::Task<T> inner, std::optional<T>& out) -> engine::Task<> { out = co_await std::move(inner); };
    engine.Tasks().Start(wrapper(std::move(task), result));
    return *result;
}

void RunVoid(engine::Engine& engine, engine::Task<> task) { engine.Tasks().Start(std::move(task)); }

// The floor a save is held to: the bytes written, flushed, renamed and read back by hand.
void PlainWriteFlushRename(const std::string& bytes, const std::string& path) {
    std::string temporary = path + ".tmp";
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(descriptor, bytes.data(), bytes.size()));
    ::fsync(descriptor);
    ::close(descriptor);
    std::rename(temporary.c_str(), path.c_str());
    std::string back;
    std::string error;
    engine::FileSystem::ReadAll(path, back, error);
    benchmark::DoNotOptimize(back);
}

// A bare engine and the file store over a 200 KB record that it builds and,
// on reading, keeps in `read`.
struct StoreOverPayload {
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.loadProjectSettings = false;
        return options;
    }
    SaveLoadFileSystem::GameAccess Access() {
        SaveLoadFileSystem::GameAccess game;
        game.buildRecord = [this] {
            SaveData record;
            record.InventoryJson = inventory;
            return record;
        };
        game.applyRecord = [this](std::optional<SaveData> record) -> engine::Task<> {
            read = std::move(record);
            co_return;
        };
        return game;
    }
    engine::Engine runner{Options()};
    std::string folder = Folder();
    std::string inventory = Payload();
    std::optional<SaveData> read;
    SaveLoadFileSystem::GameAccess access = Access();
    SaveLoadFileSystem store{folder, access};
};

// A save of 200 KB through the store: build the record, write it whole, read it back.
void BM_StoreWriteAndRead200KB(benchmark::State& state) {
    StoreOverPayload bench;
    [[maybe_unused]] auto& [engine, folder, inventory, read, access, store] = bench;
    for (auto _ : state) {
        RunVoid(engine, store.SaveToSlot(0, std::nullopt));
        RunVoid(engine, store.LoadSaveData(0));
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inventory.size()));
}
BENCHMARK(BM_StoreWriteAndRead200KB)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes the store writes (the encoded record) with a plain
// write, flush and rename, then read back.
void BM_PlainWriteFlushRename200KB(benchmark::State& state) {
    std::string folder = Folder();
    SaveData record;
    record.Name = "AutoSave_0.dat";
    record.InventoryJson = Payload();
    std::string bytes = record.ToJson();
    std::string path = folder + "/plain_0.dat";
    for (auto _ : state) PlainWriteFlushRename(bytes, path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainWriteFlushRename200KB)->Unit(benchmark::kMicrosecond);

// The store's way of writing a file (temporary file, flush, rename) on the same
// bytes, without the record's encoding: what is left of the difference above
// is the JSON escaping the save format asks for.
void BM_AtomicWriteAndRead200KB(benchmark::State& state) {
    std::string folder = Folder();
    SaveData record;
    record.InventoryJson = Payload();
    std::string bytes = record.ToJson();
    std::string path = folder + "/atomic_0.dat";
    for (auto _ : state) {
        std::string error;
        engine::FileSystem::WriteAtomic(path, bytes, error);
        std::string back;
        engine::FileSystem::ReadAll(path, back, error);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_AtomicWriteAndRead200KB)->Unit(benchmark::kMicrosecond);

// The comparison the store is held to, in one loop so that the disk's moods
// fall on both alike: a whole save (build the record, encode, write whole,
// read back, decode) against a plain write, flush and rename of the same
// bytes read back. Both in wall time and in this thread's processor time,
// which leaves out the wait for the disk.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}


void BM_WholeSaveOverPlainWrite200KB(benchmark::State& state) {
    StoreOverPayload bench;
    [[maybe_unused]] auto& [engine, folder, inventory, read, access, store] = bench;
    SaveData record = access.buildRecord();
    record.Name = "AutoSave_0.dat";
    const std::string bytes = record.ToJson();
    const std::string plainPath = folder + "/plain_0.dat";
    double wholeWall = 0, wholeCpu = 0, plainWall = 0, plainCpu = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto wall = Clock::now();
        double cpu = ThreadSeconds();
        RunVoid(engine, store.SaveToSlot(0, std::nullopt));
        RunVoid(engine, store.LoadSaveData(0));
        benchmark::DoNotOptimize(read);
        wholeCpu += ThreadSeconds() - cpu;
        double wholeSeconds = std::chrono::duration<double>(Clock::now() - wall).count();
        wholeWall += wholeSeconds;

        wall = Clock::now();
        cpu = ThreadSeconds();
        PlainWriteFlushRename(bytes, plainPath);
        plainCpu += ThreadSeconds() - cpu;
        plainWall += std::chrono::duration<double>(Clock::now() - wall).count();
        state.SetIterationTime(wholeSeconds);
    }
    if (read != record) state.SkipWithError("the save did not read back as written");
    double n = static_cast<double>(state.iterations());
    state.counters["whole_ms"] = wholeWall / n * 1e3;
    state.counters["plain_ms"] = plainWall / n * 1e3;
    state.counters["ratio"] = wholeWall / plainWall;
    state.counters["whole_cpu_us"] = wholeCpu / n * 1e6;
    state.counters["plain_cpu_us"] = plainCpu / n * 1e6;
    state.counters["cpu_ratio"] = wholeCpu / plainCpu;
}
BENCHMARK(BM_WholeSaveOverPlainWrite200KB)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The record's encoding and decoding alone, without the disk.
void BM_EncodeRecord200KB(benchmark::State& state) {
    SaveData record;
    record.Name = "AutoSave_0.dat";
    record.InventoryJson = Payload();
    for (auto _ : state) {
        std::string bytes = record.ToJson();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.InventoryJson->size()));
}
BENCHMARK(BM_EncodeRecord200KB)->Unit(benchmark::kMicrosecond);

void BM_DecodeRecord200KB(benchmark::State& state) {
    SaveData record;
    record.Name = "AutoSave_0.dat";
    record.InventoryJson = Payload();
    std::string bytes = record.ToJson();
    for (auto _ : state) {
        std::optional<SaveData> back;
        std::string error;
        benchmark::DoNotOptimize(SaveData::FromJson(bytes, back, error));
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeRecord200KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
