/*
 * Turns a list of savables into JSON text and back, and keeps that text in the preference store.
 * Serialize stores what Format builds. Deserialize hands the stored text to Parse, which resolves
 * each entry's class tag through the binder and lets the new object read its own members. Failures
 * are told apart by exception type: SaveFormatError means damage, to be thrown or listed, while
 * MissingTypeException means an entry to skip. Damaged text must be backed up before Serialize
 * overwrites its key.
 */
#include "game/core/savable_set_serializer.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/prefs.h"
#include "game/core/savable_registry.h"

namespace SaveSystem::Internal {
namespace {

using Json = nlohmann::ordered_json;

// Shared by every serializer, built on first use.
struct SerializerSettings {
    SavableSetSerializer::MissingTypeSerializationBinder binder;
};

const SerializerSettings& Settings() {
    static const SerializerSettings settings;
    return settings;
}

// Returns a view into the caller's characters, so the result must not outlive them. Text that is
// empty or all white space gives an empty view.
std::string_view Trim(std::string_view text) {
    // The cast matters because std::isspace is undefined for a negative char, which a non-ASCII
    // byte can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::shared_ptr<Savable> ReadEntry(const Json& entry, size_t index, std::vector<std::string>* dropped) {
    const std::string where = "entry " + std::to_string(index);
    if (!entry.is_object()) {
        throw SaveFormatError(where + " is not an object");
    }
    const auto tag = entry.find("$type");
    if (tag == entry.end()) {
        throw SaveFormatError(where + " has no \"$type\"");
    }
    if (!tag->is_string()) {
        throw SaveFormatError(where + ": \"$type\" is not a string");
    }
    const std::string_view text = tag->get_ref<const std::string&>();
    const size_t comma = text.find(',');
    // Without a comma, find gives npos and the whole tag becomes the class name.
    // "LevelIndexSavable, GameModule" splits at index 17, and Trim removes the space before the
    // module.
    const std::string_view className = Trim(text.substr(0, comma));
    // A tag without a module gets an empty one, which the binder refuses, so the entry is skipped
    // rather than reported as damaged.
    const std::string_view moduleName =
        comma == std::string_view::npos ? std::string_view() : Trim(text.substr(comma + 1));
    const SavableClass& savableClass = Settings().binder.BindToType(moduleName, className);
    std::shared_ptr<Savable> savable = savableClass.create();
    std::vector<std::string> droppedItems;
    // Adds the entry's index and class to a format error. Any other exception passes through
    // unchanged to Parse, which rethrows it.
    try {
        savable->ReadMembers(entry, dropped != nullptr ? &droppedItems : nullptr);
    } catch (const SaveFormatError& error) {
        throw SaveFormatError(where + " (" + savableClass.name + "): " + error.what());
    }
    // The list stays empty when dropped is null, because ReadMembers then gets no list to fill;
    // the pointer is therefore used only when it is set.
    for (const std::string& item : droppedItems) {
        dropped->push_back(where + " (" + savableClass.name + "): " + item);
    }
    return savable;
}

}  // namespace

std::string SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(std::string_view name) {
    std::string resolved(name);
    if (resolved.size() < 2) {
        for (char& c : resolved) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    } else {
        resolved[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(resolved[0])));
    }
    return resolved;
}

const SavableClass& SavableSetSerializer::MissingTypeSerializationBinder::DefaultBinder::BindToType(
    std::string_view moduleName, std::string_view className) const {
    const SavableClass* savableClass = SavableRegistry::Find(className);
    if (moduleName != ModuleName || savableClass == nullptr) {
        throw std::runtime_error("Could not resolve type '" + std::string(className) + "' in module '" +
                                 std::string(moduleName) + "'.");
    }
    return *savableClass;
}

// Gives every lookup failure one distinct type, the only one HandleDeserializationError accepts as
// a reason to skip an entry.
const SavableClass& SavableSetSerializer::MissingTypeSerializationBinder::BindToType(
    std::string_view moduleName, std::string_view className) const {
    try {
        return binder.BindToType(moduleName, className);
    } catch (...) {
        throw MissingTypeException();
    }
}

SavableSetSerializer::SavableSetSerializer(std::string setKey) : key(std::move(setKey)) {
    (void)Settings();
}

// An exception_ptr cannot be inspected directly, so the error is rethrown here to let the catch
// clauses test its type.
bool SavableSetSerializer::HandleDeserializationError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const MissingTypeException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string SavableSetSerializer::Format(const SavableList& savables) {
    Json array = Json::array();
    for (const std::shared_ptr<Savable>& savable : savables) {
        Json entry = Json::object();
        // Written before the members because ordered_json keeps insertion order, which puts the
        // tag first in the text.
        entry["$type"] = SavableRegistry::NameOf(*savable) + ", " + std::string(ModuleName);
        savable->WriteMembers(entry);
        array.push_back(std::move(entry));
    }
    // The replace handler writes U+FFFD for invalid UTF-8; the default handler would throw and the
    // set would not be written.
    return array.dump(2, ' ', false, Json::error_handler_t::replace);
}

SavableList SavableSetSerializer::Parse(std::string_view text, std::vector<std::string>* dropped) {
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        throw SaveFormatError(std::string("not valid JSON: ") + error.what());
    }
    if (!document.is_array()) {
        throw SaveFormatError("the text is not a JSON array");
    }
    SavableList savables;
    for (size_t i = 0; i < document.size(); ++i) {
        const Json& entry = document[i];
        // A null entry is passed over without a report, but still counts in the index that error
        // messages show.
        if (entry.is_null()) {
            continue;
        }
        // The specific handler must come first: damage is thrown or listed there, and what is left
        // is either an unknown class or an error to pass on.
        try {
            savables.push_back(ReadEntry(entry, i, dropped));
        } catch (const SaveFormatError& error) {
            if (dropped == nullptr) {
                throw;
            }
            dropped->push_back(error.what());
        } catch (...) {
            if (!HandleDeserializationError(std::current_exception())) {
                throw;
            }
        }
    }
    return savables;
}

void SavableSetSerializer::Serialize(const SavableList& savables) const {
    Prefs::SetString(key, Format(savables));
    Prefs::Save();
}

std::string SavableSetSerializer::BackUpDamagedText(const std::string& text) const {
    std::string backupKey;
    // Takes the lowest free number: with ".damaged-1" and ".damaged-2" taken, the text goes under
    // ".damaged-3".
    for (int n = 1;; ++n) {
        backupKey = key + ".damaged-" + std::to_string(n);
        if (!Prefs::HasKey(backupKey)) {
            break;
        }
    }
    // Not flushed here; both callers go on to Serialize, whose Prefs::Save covers this write too.
    Prefs::SetString(backupKey, text);
    return backupKey;
}

SavableList SavableSetSerializer::Deserialize() const {
    const std::string text = Prefs::GetString(key, "");
    if (text.empty()) {
        return {};
    }
    std::vector<std::string> dropped;
    SavableList savables;
    try {
        // Given a list, Parse throws SaveFormatError only when the text as a whole is unusable;
        // damaged single entries end up in the list.
        savables = Parse(text, &dropped);
    } catch (const SaveFormatError& error) {
        const std::string backupKey = BackUpDamagedText(text);
        engine::Log::Error("Save \"" + key + "\" could not be read (" + error.what() +
                           "); its text is kept under \"" + backupKey + "\" and the set starts empty.");
        // Replaces the unreadable text with an empty array, so the next load does not log and back
        // up the same damage again.
        Serialize({});
        return {};
    }
    if (!dropped.empty()) {
        const std::string backupKey = BackUpDamagedText(text);
        std::string list;
        for (const std::string& problem : dropped) {
            list += (list.empty() ? "" : "; ") + problem;
        }
        engine::Log::Error("Save \"" + key + "\" had damaged entries, dropped: " + list +
                           ". Every other entry is kept; the whole text is kept under \"" + backupKey + "\".");
        Serialize(savables);
    }
    return savables;
}

}  // namespace SaveSystem::Internal
