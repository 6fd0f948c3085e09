/*
 * Records rendering work as plain data: each CommandBuffer call appends one RenderCommand, and
 * nothing is drawn until a renderer executes the buffer. Names of temporary targets and shader
 * globals become small integers through one process-wide table. Buffers come from a process-wide
 * pool: Get hands out an empty one, the caller records and executes it, then Release takes it
 * back. The table and the pool hold no lock, so use them from one thread at a time.
 */
#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

// is_transparent, together with equal_to<>, lets find take a string_view without building a
// std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Two views of one table: ids maps a name to its id, and names[id] maps it back. Entries are added
// to both together and not removed, so an id stays valid for the whole run.
struct PropertyIds {
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

// all owns every buffer made; free only points at those not handed out.
struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> all;
    std::vector<CommandBuffer*> free;
};

Pool& GetPool() {
    static Pool pool;
    return pool;
}

}  // namespace

int PropertyToId(std::string_view name) {
    PropertyIds& ids = Ids();
    auto found = ids.ids.find(name);
    if (found != ids.ids.end()) {
        return found->second;
    }
    // The next free index is the id: the first name gets 0, the second 1, and asking for the first
    // again returns 0.
    const int id = static_cast<int>(ids.names.size());
    ids.names.emplace_back(name);
    ids.ids.emplace(std::string(name), id);
    return id;
}

// Gives an empty string for an id that was not handed out, such as the default -1. The reference
// points into names, which may move its strings when a new name is added, so copy it if it must
// outlast a later PropertyToId.
const std::string& PropertyName(int id) {
    static const std::string unknown;
    const PropertyIds& ids = Ids();
    return id >= 0 && static_cast<size_t>(id) < ids.names.size() ? ids.names[static_cast<size_t>(id)]
                                                                 : unknown;
}

RenderTargetIdentifier::RenderTargetIdentifier(std::string_view temporaryName)
    : kind(Kind::Temporary), nameId(PropertyToId(temporaryName)) {}

// A null texture becomes Kind::None, so Kind::Texture made here has a real pointer. The texture is
// not owned.
RenderTargetIdentifier::RenderTargetIdentifier(const RenderTexture* value)
    : kind(value != nullptr ? Kind::Texture : Kind::None), texture(value) {}

RenderTargetIdentifier RenderTargetIdentifier::CameraTarget() {
    RenderTargetIdentifier id;
    id.kind = Kind::CameraTarget;
    return id;
}

// With an id from PropertyToId, the result compares equal to an identifier built from the name
// itself.
RenderTargetIdentifier RenderTargetIdentifier::FromId(int id) {
    RenderTargetIdentifier identifier;
    identifier.kind = Kind::Temporary;
    identifier.nameId = id;
    return identifier;
}

std::string RenderTargetIdentifier::Describe() const {
    switch (kind) {
        case Kind::None:
            return "none";
        case Kind::CameraTarget:
            return "camera";
        case Kind::Temporary:
            return PropertyName(nameId);
        case Kind::Texture:
            return "texture";
    }
    return "none";
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor) {
    RenderCommand command;
    command.type = RenderCommandType::GetTemporaryRT;
    command.nameId = nameId;
    command.descriptor = descriptor;
    // Keeps both sides at least one pixel: halving a width of 1 in integers gives 0, which is
    // recorded as 1.
    command.descriptor.width = std::max(descriptor.width, 1);
    command.descriptor.height = std::max(descriptor.height, 1);
    commands.push_back(command);
}

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBits, FilterMode filter) {
    GetTemporaryRT(nameId, RenderTextureDescriptor{width, height, depthBits, filter});
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    RenderCommand command;
    command.type = RenderCommandType::ReleaseTemporaryRT;
    command.nameId = nameId;
    commands.push_back(command);
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         const Material* material, int pass) {
    RenderCommand command;
    command.type = RenderCommandType::Blit;
    command.source = source;
    command.destination = destination;
    // Only the pointer is stored, so the material must live until the buffer has been executed or
    // cleared.
    command.material = material;
    command.pass = pass;
    commands.push_back(command);
}

void CommandBuffer::SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& target) {
    RenderCommand command;
    command.type = RenderCommandType::SetGlobalTexture;
    command.nameId = PropertyToId(name);
    // The texture to bind is something the command reads, so it travels in source;
    // ClearRenderTarget puts its target in destination.
    command.source = target;
    commands.push_back(command);
}

void CommandBuffer::SetGlobalFloat(std::string_view name, float value) {
    RenderCommand command;
    command.type = RenderCommandType::SetGlobalFloat;
    command.nameId = PropertyToId(name);
    // A float shares the vector field and sits in x.
    command.value = Vector4(value, 0.0f, 0.0f, 0.0f);
    commands.push_back(command);
}

void CommandBuffer::SetGlobalVector(std::string_view name, const Vector4& value) {
    RenderCommand command;
    command.type = RenderCommandType::SetGlobalVector;
    command.nameId = PropertyToId(name);
    command.value = value;
    commands.push_back(command);
}

void CommandBuffer::ClearRenderTarget(const RenderTargetIdentifier& target, Color color) {
    RenderCommand command;
    command.type = RenderCommandType::ClearRenderTarget;
    command.destination = target;
    command.value = color.ToVec4();
    commands.push_back(command);
}

CommandBuffer& CommandBufferPool::Get(std::string_view name) {
    Pool& pool = GetPool();
    CommandBuffer* buffer = nullptr;
    // Each name keeps its own buffer, so a frame renames (and allocates) nothing; past a bound,
    // any free buffer serves.
    constexpr size_t MostBuffers = 64;
    auto sameName = std::find_if(pool.free.begin(), pool.free.end(),
                                 [name](const CommandBuffer* free) { return free->Name() == name; });
    if (sameName != pool.free.end()) {
        buffer = *sameName;
        // Off the free list at once, so a second Get with this name before Release receives a
        // different buffer.
        pool.free.erase(sameName);
    } else if (pool.free.empty() || pool.all.size() < MostBuffers) {
        pool.all.push_back(std::make_unique<CommandBuffer>());
        buffer = pool.all.back().get();
    } else {
        // Reached only with 64 or more buffers made and at least one free. When none is free the
        // branch above makes another, so 64 is not a hard limit.
        buffer = pool.free.back();
        pool.free.pop_back();
    }
    // Also drops anything recorded through a reference kept after Release.
    buffer->Clear();
    if (buffer->Name() != name) {
        buffer->SetName(std::string(name));
    }
    return *buffer;
}

void CommandBufferPool::Release(CommandBuffer& buffer) {
    Pool& pool = GetPool();
    buffer.Clear();
    // A second Release of the same buffer must not list it twice, or two later Get calls would
    // share it. Pass only buffers that came from Get, since the list keeps the bare address.
    if (std::find(pool.free.begin(), pool.free.end(), &buffer) == pool.free.end()) {
        pool.free.push_back(&buffer);
    }
}

}  // namespace engine
