#include "bridge/desktop/DesktopRecords.h"

#include <algorithm>
#include <map>
#include <cstdio>
#include <memory>

#include <json/reader.h>  // Json::CharReaderBuilder: reads the achievement and leaderboard files
#include <json/writer.h>  // Json::StreamWriterBuilder: writes them

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/SafeFile.h"
#include "platform/io/SaveWriter.h"

namespace zl {

namespace {

std::string encode(const TraceValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return Trace::quote(*s);
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", std::get<double>(v));
    return buf;
}

// What the JSON files hold, by full path: read once, then kept in memory as the truth (the
// background writer puts every change on disk), so a run never waits for them.
std::map<std::string, Json::Value>& heldFiles() {
    static auto& held = *new std::map<std::string, Json::Value>();
    return held;
}

/// The JSON object in `fileName`; an empty object when absent or unusable (SafeFile has moved
/// a damaged file aside and said so).
Json::Value readJson(const char* fileName) {
    const std::string path = DesktopRecords::pathOf(fileName);
    if (auto it = heldFiles().find(path); it != heldFiles().end()) return it->second;
    Json::Value root(Json::objectValue);
    SafeFile::read(path, [&](std::string_view bytes, std::string& problem) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value parsed;
        std::string errors;
        bool read = false;
        try {
            read = reader->parse(bytes.data(), bytes.data() + bytes.size(), &parsed, &errors);
        } catch (const std::exception& error) {  // nesting deeper than the reader's limit throws
            errors = error.what();
        }
        if (!read || !parsed.isObject()) {
            problem = errors.empty() ? "not a JSON object" : errors;
            return false;
        }
        root = parsed;
        return true;
    });
    heldFiles()[path] = root;
    return root;
}

void writeJson(const char* fileName, const Json::Value& root) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    const std::string path = DesktopRecords::pathOf(fileName);
    heldFiles()[path] = root;
    SaveWriter::shared().write(path, Json::writeString(builder, root) + "\n");
}

}  // namespace

void DesktopRecords::load() {
    readJson(kAchievementsFile);
    readJson(kLeaderboardFile);
}

std::string DesktopRecords::pathOf(const char* fileName) { return FileSystem::shared().getWritablePath() + fileName; }

void DesktopRecords::appendEvent(const std::string& event, const std::vector<TraceField>& fields) {
    std::string line = "{\"time\":" + encode(Clock::shared().seconds()) + ",\"event\":" + Trace::quote(event);
    for (const auto& [key, value] : fields) line += "," + Trace::quote(key) + ":" + encode(value);
    line += "}\n";
    // Added by the background writer, in order; a file that cannot take it is reported there.
    SaveWriter::shared().append(pathOf(kEventsFile), line);
}

std::vector<int> DesktopRecords::unlockedAchievements() {
    std::vector<int> indices;
    const Json::Value root = readJson(kAchievementsFile);
    for (const Json::Value& entry : root["unlocked"])
        if (entry.isObject() && entry["index"].isInt()) indices.push_back(entry["index"].asInt());
    return indices;
}

bool DesktopRecords::unlockAchievement(int index) {
    Json::Value root = readJson(kAchievementsFile);
    Json::Value& unlocked = root["unlocked"];
    if (!unlocked.isArray()) unlocked = Json::Value(Json::arrayValue);
    for (const Json::Value& entry : unlocked)
        if (entry.isObject() && entry["index"].isInt() && entry["index"].asInt() == index) return false;
    Json::Value entry(Json::objectValue);
    entry["index"] = index;
    entry["time"] = Clock::shared().seconds();
    unlocked.append(entry);
    writeJson(kAchievementsFile, root);
    return true;
}

std::vector<long long> DesktopRecords::leaderboard() {
    std::vector<long long> scores;
    const Json::Value root = readJson(kLeaderboardFile);
    for (const Json::Value& s : root["scores"])
        if (s.isIntegral()) scores.push_back(s.asInt64());
    return scores;
}

void DesktopRecords::submitScore(long long score) {
    std::vector<long long> scores = leaderboard();
    scores.push_back(score);
    std::stable_sort(scores.begin(), scores.end(), [](long long a, long long b) { return a > b; });
    if (scores.size() > kLeaderboardSize) scores.resize(kLeaderboardSize);
    Json::Value root(Json::objectValue);
    root["scores"] = Json::Value(Json::arrayValue);
    for (long long s : scores) root["scores"].append(static_cast<Json::Int64>(s));
    writeJson(kLeaderboardFile, root);
}

}  // namespace zl
