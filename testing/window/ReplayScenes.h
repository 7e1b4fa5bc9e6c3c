#pragma once

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "PathSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A picture as it stands when "Search" is pressed, and what the search is aimed at.
struct TScene {
    std::string Name;
    std::function<void(TRasterCanvas&, TPoint&, TPoint&)> Draw;
};

inline void PrintTo(const TScene& Scene, std::ostream* Out) {
    *Out << Scene.Name;
}

// The replay tests' scenes: the benchmark's pictures, the first Seeds of the property test's
// seeded inputs and the fuzz corpus in Corpus, each named as a test may be.
inline std::vector<TScene> ReplayScenes(std::uint32_t Seeds, const std::filesystem::path& Corpus) {
    std::vector<TScene> All;
    for (const TBenchPicture& Picture : BenchPictures()) {
        All.push_back({std::string("bench_") + Picture.Name,
                       [Picture](TRasterCanvas& Canvas, TPoint& Start, TPoint& End) {
                           TPathSearch Aim(Canvas);
                           DrawPicture(Picture, Canvas, Aim);
                           Start = Aim.ptStart;
                           End = Aim.ptEnd;
                       }});
    }
    for (std::uint32_t i = 0; i < Seeds; ++i) {
        const std::uint32_t Seed = FuzzInputs::FirstSeed + i;
        All.push_back({"seed_" + std::to_string(Seed),
                       [Seed](TRasterCanvas& Canvas, TPoint& Start, TPoint& End) {
                           const std::vector<std::uint8_t> In = FuzzInputs::SeededInput(Seed);
                           const TInputScene Scene = DrawInput(In.data(), In.size(), Canvas);
                           Start = Scene.Start;
                           End = Scene.End;
                       }});
    }
    for (const auto& [Path, Input] : FuzzInputs::CorpusInputs(Corpus)) {
        std::string Name = "corpus_" + Path.filename().string();
        std::replace(Name.begin(), Name.end(), '-', '_');
        All.push_back({Name, [In = Input](TRasterCanvas& Canvas, TPoint& Start, TPoint& End) {
                           const TInputScene Scene = DrawInput(In.data(), In.size(), Canvas);
                           Start = Scene.Start;
                           End = Scene.End;
                       }});
    }
    return All;
}
