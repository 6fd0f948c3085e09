#pragma once
// Field codecs for small plain records inside an asset or component field (the states of a
// controller, the bursts of a particle system): a JSON object whose keys are the record's
// members. Unknown keys fail with the list of known ones, like the fields of a class.
// Include only in .cpp files that already include reflect.h.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/reflect.h"

namespace engine {

template <class R>
struct RecordMember {
    std::string name;
    std::function<void(const nlohmann::json&, R&, ReadContext&)> read;
    std::function<void(const R&, nlohmann::json&)> write;
};

template <class R, class M>
RecordMember<R> Member(std::string name, M R::*member) {
    return {std::move(name),
            [member](const nlohmann::json& j, R& record, ReadContext& c) {
                FieldCodec<M>::Read(j, record.*member, c);
            },
            [member](const R& record, nlohmann::json& out) { FieldCodec<M>::Write(record.*member, out); }};
}

template <class R>
void ReadRecord(const nlohmann::json& j, R& record, ReadContext& c,
                const std::vector<RecordMember<R>>& members, const std::string& what) {
    if (!j.is_object()) {
        c.Fail("expected " + what + " as an object { ... }, found " + std::string(JsonTypeName(j)));
    }
    const std::string outer = c.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const RecordMember<R>* found = nullptr;
        for (const RecordMember<R>& member : members) {
            if (member.name == it.key()) {
                found = &member;
                break;
            }
        }
        c.field = outer + "." + it.key();
        if (found == nullptr) {
            std::string known;
            for (const RecordMember<R>& member : members) {
                known += (known.empty() ? "" : ", ") + member.name;
            }
            c.Fail(what + " has no field '" + it.key() + "' (fields: " + known + ")");
        }
        found->read(it.value(), record, c);
    }
    c.field = outer;
}

template <class R>
void WriteRecord(const R& record, nlohmann::json& out, const std::vector<RecordMember<R>>& members) {
    out = nlohmann::json::object();
    for (const RecordMember<R>& member : members) {
        member.write(record, out[member.name]);
    }
}

}  // namespace engine
