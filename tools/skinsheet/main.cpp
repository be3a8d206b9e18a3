// skinsheet: one picture of every player skin, to judge them side by side. Each cell shows the skin's shop and
// progress picture, its figure as the level draws it (standing, then hunting), and two of its result pictures.
//
//   skinsheet [--assets DIR] [--out skins.png]
//
// Exit status 1 when a skin names a picture or a figure that does not load (each is listed), 0 otherwise.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/analytics_classes.h"
#include "engine/audio/audio_system.h"
#include "engine/content/data_asset.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/widgets/image.h"
#include "foundation/foundation_classes.h"
#include "gameplay/gameplay_classes.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "presentation/presentation_classes.h"

namespace {

using Json = nlohmann::ordered_json;

// One skin's cell. The figure or a picture may be null when it did not load; that has been logged
// by then, and the slot is left unfilled.
struct Row {
    std::string name;
    std::string note;  // how it is unlocked
    std::shared_ptr<const engine::SkeletonData> figure;
    std::vector<std::shared_ptr<engine::Sprite>> pictures;  // shop and progress, result (hide win), (hunter lose)
};

// Two columns of 1100 make a sheet 2200 pixels wide; its height grows by 250 for each line of
// cells.
constexpr int kCellW = 1100, kCellH = 250, kColumns = 2;
constexpr int kSlot = 200;

// Anchor and pivot are both the top-left corner, so x and y count right and down from the parent's
// corner, and parts inside a cell use offsets from that cell. The y is negated because the
// layout's own y axis points up.
Json Rect(float x, float y, float w, float h) {
    // Anchored at the top-left of the sheet, in sheet pixels.
    return {{"class", "engine::RectTransform"},
            {"fields",
             {{"_anchorMin", {0, 1}},
              {"_anchorMax", {0, 1}},
              {"_pivot", {0, 1}},
              {"_anchoredPosition", {x, -y}},
              {"_sizeDelta", {w, h}}}}};
}

// Only the empty slot is described here; main finds it by name and gives it its sprite. Keeping
// the aspect lets pictures of different shapes share a slot size without being stretched.
Json Picture(const std::string& name, float x, float y, float w, float h) {
    return {{"name", name},
            {"components", {Rect(x, y, w, h), {{"class", "engine::Image"}, {"fields", {{"_preserveAspect", true}}}}}}};
}

Json Label(const std::string& text, float x, float y, float w, float h, int size, const std::string& colour) {
    return {{"name", "Label"},
            {"components",
             {Rect(x, y, w, h),
              {{"class", "engine::Text"},
               {"fields",
                {{"_text", text},
                 {"_fontSize", size},
                 {"_color", colour},
                 {"_hAlign", "Left"},
                 {"_vAlign", "Middle"},
                 {"_wrap", true}}}}}}};
}

// The name is built from the pose, and main looks the object up by the same "Figure_" prefix, so
// the two must change together.
Json Figure(const std::string& pose, float x, float y) {
    return {{"name", "Figure_" + pose},
            {"components", {Rect(x, y, kSlot, kSlot + 20), {{"class", "engine::SkeletonGraphic"}}}}};
}

// Describes how a skin is unlocked. An event lock hides all other conditions, and a negative upper
// stage means no level condition. The lower stage is exclusive: 4 and 10 give "levels 5-10", while
// 9 and 10 give "level 10". Ads are appended after a comma, as in "level 10, 2 ads", and a skin
// with neither condition is "free".
std::string Unlock(const game::SkinInfo_SO& skin) {
    if (skin.LockEvent()) return "event";
    std::string text;
    const game::IntRange range = skin.StageRange();
    if (range.y >= 0)
        text = range.x + 1 >= range.y ? "level " + std::to_string(range.y)
                                      : "levels " + std::to_string(range.x + 1) + "-" + std::to_string(range.y);
    if (skin.AdsRequire() > 0)
        text +=
            (text.empty() ? "" : ", ") + std::to_string(skin.AdsRequire()) + (skin.AdsRequire() == 1 ? " ad" : " ads");
    return text.empty() ? "free" : text;
}

// Returns null on failure. The warning is not just information: main counts it and so ends with
// exit status 1.
std::shared_ptr<const engine::SkeletonData> LoadFigure(const std::string& path, const std::string& skin) {
    std::string error;
    std::shared_ptr<engine::SkeletonData> data = engine::SkeletonData::Load(path, error);
    if (!data) engine::Log::Warning("skin {}: its figure \"{}\" does not load: {}", skin, path, error);
    return data;
}

// Pictures are numbered from 1 in the message, in the order of the row's list.
void Check(const Row& row) {
    for (size_t p = 0; p < row.pictures.size(); ++p)
        if (!row.pictures[p]) engine::Log::Warning("skin {}: picture {} is missing", row.name, p + 1);
}

// Collects the skins in sheet order: first the skin assets, then the Halloween ones. A row is
// added even when its figure or pictures are missing, so the gap shows in the sheet as well as in
// the log.
std::vector<Row> Rows(engine::Run& run) {
    std::vector<Row> rows;
    for (const auto& skin : engine::LoadDataAssets<game::SkinInfo_SO>(game::SkinInfo_SO::Folder)) {
        if (!skin) continue;
        // This reference holds only until the next emplace_back, which may move the rows.
        Row& row = rows.emplace_back();
        row.name = skin->DisplayName();
        row.note = Unlock(*skin);
        // The skin names its figure by a catalogue key; the path to load comes from the entry
        // found. An unknown key and a file that fails to load give different warnings.
        if (const engine::CatalogueEntry* entry = run.Catalogue().Find(skin->SkeletonPath())) {
            row.figure = LoadFigure(entry->path, row.name);
        } else {
            engine::Log::Warning("skin {}: the catalogue has no figure \"{}\"", row.name, skin->SkeletonPath());
        }
        // The order matters: main puts these into the slots Shop, Result1 and Result2 by position.
        row.pictures = {skin->ProgressAva(), skin->HideWin(), skin->HunterLose()};
        Check(row);
    }
    for (const auto& info : game::HalloweenSkin::Instance()._playerSkins) {
        Row& row = rows.emplace_back();
        row.name = "Halloween";
        row.note = "season, level " + std::to_string(info.stageRequired);
        row.figure = info.skeletonDataAsset.Get();
        if (!row.figure) engine::Log::Warning("Halloween skin of level {} has no figure", info.stageRequired);
        row.pictures = {info.fill.Get(), info.hunterWinResult.Get(), info.hunterLoseResult.Get()};
        Check(row);
    }
    return rows;
}

// Builds the scene as JSON text rather than objects: a backdrop, then for each skin a panel, two
// labels and a container for its pictures and figures. Later children are drawn over earlier ones,
// so the backdrop comes first and each panel precedes what lies on it.
Json Sheet(const std::vector<Row>& rows, int width, int height) {
    Json children = Json::array();
    children.push_back({{"name", "Back"},
                        {"components",
                         {Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                          {{"class", "engine::Image"}, {"fields", {{"_color", "#241a44"}}}}}}});
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const int column = static_cast<int>(i) % kColumns, line = static_cast<int>(i) / kColumns;
        const float x = static_cast<float>(column * kCellW);
        const float y = static_cast<float>(line * kCellH);
        children.push_back({{"name", "Cell"},
                            {"components",
                             {Rect(x + 6, y + 6, kCellW - 12, kCellH - 12),
                              {{"class", "engine::Image"}, {"fields", {{"_color", i % 2 ? "#34285e" : "#3b2f6b"}}}}}}});
        children.push_back(Label(row.name, x + 16, y + 20, 150, 60, 34, "#ffd35a"));
        children.push_back(Label(row.note, x + 16, y + 90, 150, 120, 22, "#d8d0ff"));
        // The index in the name makes each container unique, which is how main finds the cell of a
        // given row.
        Json cell = {{"name", "Cell" + std::to_string(i)},
                     {"components", Json::array({Rect(x, y, kCellW, kCellH)})},
                     {"children", Json::array()}};
        Json& parts = cell["children"];
        // Left to right the parts start at 170, 360, 520, 720 and 890, and the last ends at 1050,
        // inside the 1100 of the cell. The two figure rectangles overlap by 40 pixels, from 520 to
        // 560.
        parts.push_back(Picture("Shop", 170, 15, kSlot - 20, kCellH - 30));
        parts.push_back(Figure("idle", 170 + kSlot - 10, 10));
        parts.push_back(Figure("hunt_idle", 170 + 2 * kSlot - 50, 10));
        parts.push_back(Picture("Result1", 170 + 3 * kSlot - 50, 30, kSlot - 40, kCellH - 60));
        parts.push_back(Picture("Result2", 170 + 4 * kSlot - 80, 30, kSlot - 40, kCellH - 60));
        children.push_back(std::move(cell));
    }
    // The reference resolution equals the screen size main sets, so one layout unit is one pixel
    // of the picture.
    Json sheet = {
        {"name", "Sheet"},
        {"components",
         {{{"class", "engine::CanvasScaler"}, {"fields", {{"_referenceResolution", {width, height}}, {"_match", 0.5}}}},
          {{"class", "engine::RectTransform"}},
          {{"class", "engine::Canvas"}}}},
        {"children", children}};
    return {{"objects", Json::array({sheet})}};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"One picture of every player skin"};
    std::string assets = "assets";
    std::string out = "skins.png";
    cli.add_option("--assets", assets, "the asset folder");
    cli.add_option("--out", out, "the PNG to write");
    CLI11_PARSE(cli, argc, argv);

    const std::filesystem::path data = std::filesystem::temp_directory_path() / "skinsheet";
    std::filesystem::create_directories(data);
    engine::RunOptions options;
    options.assetDir = assets;
    options.dataDir = data.string();
    engine::Run run(options);
    game::RegisterFoundationClasses(run.GetRegistry());
    game::RegisterAnalyticsClasses(run.GetRegistry());
    game::RegisterPresentationClasses(run.GetRegistry());
    game::RegisterGameplayClasses(run.GetRegistry());
    engine::AudioSystem::Get().OpenSilent();
    // Capture starts before the catalogue and the skins are loaded, because the warnings from
    // those steps decide the exit status.
    engine::LogCapture log;
    (void)run.Catalogue().Initialize((std::filesystem::path(assets) / "catalogue.json").string());

    const std::vector<Row> rows = Rows(run);
    const int width = kCellW * kColumns;
    // Rounds up so that an odd last skin gets its own line: 11 skins need 6 lines, 1500 pixels.
    const int height = kCellH * static_cast<int>((rows.size() + kColumns - 1) / kColumns);
    engine::Renderer::Current().SetScreenSize({width, height});
    const std::string text = Sheet(rows, width, height).dump();
    engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), text, "skinsheet.json");
    if (!built.Ok()) {
        std::fprintf(stderr, "%s\n", built.error.c_str());
        return 1;
    }
    for (engine::Object* root : built.roots)
        run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The text describes a single root, the sheet, so every cell is found under the first one.
        engine::Object* cell = built.roots[0]->FindChild("Cell" + std::to_string(i));
        // Same order as the pictures in a row; a null picture leaves its slot without a sprite.
        const char* slots[] = {"Shop", "Result1", "Result2"};
        for (size_t p = 0; p < 3 && p < rows[i].pictures.size(); ++p)
            if (engine::Image* image = cell->FindChild(slots[p])->GetComponent<engine::Image>(); rows[i].pictures[p])
                image->SetSprite(rows[i].pictures[p]);
        for (const char* pose : {"idle", "hunt_idle"}) {
            // The pose serves three times: in the object's name, as the animation to play and as
            // the skin to wear. A figure therefore needs both an animation and a skin called
            // "idle" and "hunt_idle".
            auto* figure = cell->FindChild(std::string("Figure_") + pose)->GetComponent<engine::SkeletonGraphic>();
            if (!rows[i].figure) continue;
            figure->SetDrawnByCanvas(true);
            figure->SetData(rows[i].figure);
            figure->Play(pose, true, 0);
            figure->SetSkin(pose);
        }
    }
    // Forty steps of a sixtieth run about 0.67 simulated seconds, so the figures are pictured
    // partway into their animations, at the same moment for every skin.
    for (int frame = 0; frame < 40; ++frame)
        run.Frame(1.0 / 60.0);
    std::string error;
    if (!engine::Renderer::Current().Screenshot(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int problems = 0;
    // Everything captured that is not Info counts, whether or not it concerns a skin. The picture
    // has been written by now, so a run with problems still leaves a sheet to look at.
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Info) continue;
        std::fprintf(stderr, "%s\n", entry.text.c_str());
        ++problems;
    }
    std::printf("%zu skins on %s (%d x %d)\n", rows.size(), out.c_str(), width, height);
    return problems ? 1 : 0;
}
