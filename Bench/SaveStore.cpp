#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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

// A save of 200 KB through the store: build the record, write it whole, read it back.
void BM_StoreWriteAndRead200KB(benchmark::State& state) {
    engine::EngineOptions options;
    options.loadProjectSettings = false;
    engine::Engine engine(options);
    std::string folder = Folder();
    std::string inventory = Payload();
    SaveLoadFileSystem::GameAccess access;
    access.buildRecord = [&] {
        SaveData record;
        record.InventoryJson = inventory;
        return record;
    };
    std::optional<SaveData> read;
    access.applyRecord = [&](std::optional<SaveData> record) -> engine::Task<> {
        read = std::move(record);
        co_return;
    };
    SaveLoadFileSystem store(folder, access);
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
    std::string temporary = path + ".tmp";
    for (auto _ : state) {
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
