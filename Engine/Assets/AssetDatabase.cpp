/*
 * Loads JSON assets from the content folder and keeps one object per id. Load works in two stages:
 * LoadWithin makes an object of the right type and queues its document, then the loop in Load
 * binds the fields of each queued object. Binding resolves references through Reader, which calls
 * LoadWithin again and may lengthen the queue. New objects move into loaded_ only when the queue
 * is empty, so a throw before that discards them all. Update runs the pending asynchronous loads
 * through the same Load.
 */
#include "Engine/Assets/AssetDatabase.h"

#include "Engine/Assets/Internal/DocumentParser.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

// The assets first made by one top-level load; they join the database only
// when the whole load succeeded.
struct AssetDatabase::Transaction {
    // Owns the new objects; byId and unbound only point at them. Moving a unique_ptr leaves its
    // object in place, so those pointers hold when the vector grows.
    std::vector<std::unique_ptr<Asset>> staged;
    std::unordered_map<std::string, Asset*> byId;
    // Made, with their type checked, but fields not read yet. References are
    // resolved to such objects and their fields read afterwards, in order,
    // so a long chain of references never nests one load inside another.
    struct Unbound {
        Asset* asset = nullptr;
        const AssetType* type = nullptr;
        nlohmann::json document;
    };
    std::deque<Unbound> unbound;
    // What each asset made here refers to, by id.
    std::unordered_map<std::string, std::vector<std::string>> references;
};

// Reads one asset document, resolving references inside the same load.
class AssetDatabase::Reader final : public ReadContext {
public:
    // `referrer` is the id of the asset whose fields are being read and must outlive the reader.
    // It is null while LoadWithin checks a document's outer keys, and then no references are
    // recorded.
    Reader(std::string file, AssetDatabase& database, Transaction& transaction,
           const std::string* referrer = nullptr)
        : ReadContext(std::move(file))
        , database_(database)
        , transaction_(transaction)
        , referrer_(referrer) {}

    // The asset returned may still have unread fields, so a caller can keep its address, id and
    // type but must not use its field values yet.
    Asset& ResolveAsset(const std::string& id) override {
        Asset& asset = database_.LoadWithin(transaction_, id, this);
        if (referrer_ != nullptr) {
            // Two references to the same asset are recorded once, in the order of first use.
            std::vector<std::string>& references = transaction_.references[*referrer_];
            if (std::find(references.begin(), references.end(), asset.id()) == references.end())
                references.push_back(asset.id());
        }
        return asset;
    }
    bool AssetExists(const std::string& id) const override { return database_.Exists(id); }
    std::string TypeNameOf(std::type_index type) const override { return database_.types_.NameOf(type); }
    const LayerTable* layers() const override { return database_.layers_; }

private:
    AssetDatabase& database_;
    Transaction& transaction_;
    const std::string* referrer_;
};

AssetDatabase::AssetDatabase(fs::path contentRoot, const TypeRegistry& types)
    : root_(std::move(contentRoot))
    , types_(types)
    , reportError_(
          [](const std::string& message) { std::cerr << "[error] AssetDatabase: " << message << '\n'; }) {}

AssetDatabase::~AssetDatabase() = default;

// Judges the text alone, without touching the disk. A leading slash matters because joining an
// absolute path to root_ would replace root_. "Configs/Ship" is cut at 7 and 12: the parts are
// "Configs" and "Ship", then start is 13, past the size of 12, and the loop ends. "a//b" fails on
// its empty middle part.
bool AssetDatabase::IsSafeId(std::string_view id) {
    // A NUL would cut the file name short when it reaches the file system.
    if (id.empty() || id.front() == '/' || id.back() == '/' ||
        id.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= id.size()) {
        std::size_t end = id.find('/', start);
        if (end == std::string_view::npos)
            end = id.size();
        std::string_view part = id.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool AssetDatabase::Exists(std::string_view id) const {
    std::error_code error;
    // The id is tested first, so a rejected one never reaches the file system. With the error_code
    // overload a failed query gives false instead of a throw.
    return IsSafeId(id) && fs::is_regular_file(root_ / (std::string(id) + ".json"), error);
}

// Does not check the id, since error messages also need a file name for ids that are refused.
std::string AssetDatabase::FileOf(std::string_view id) const {
    return (root_ / (std::string(id) + ".json")).generic_string();
}

// The prefix is compared as plain text, not by folder: "Configs/Sh" matches both "Configs/Ship"
// and "Configs/Shop". If opening or advancing the iterator fails, the ids found so far are
// returned.
std::vector<std::string> AssetDatabase::Ids(std::string_view prefix) const {
    std::vector<std::string> ids;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        // Removes only the last extension, so "Ship.v2.json" gives "Ship.v2", the id that FileOf
        // maps back to the same file.
        std::string id = fs::relative(it->path(), root_).replace_extension().generic_string();
        if (id.compare(0, prefix.size(), prefix) == 0)
            ids.push_back(std::move(id));
    }
    // Directory iteration has no specified order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

nlohmann::json AssetDatabase::ReadDocument(std::string_view id) const {
    const std::string file = FileOf(id);
    if (!IsSafeId(id))
        throw AssetError(file, "", "expected an id of a file inside the content folder");
    const fs::path path = root_ / (std::string(id) + ".json");
    std::ifstream input(path, std::ios::binary);
    if (!input)
        throw AssetError(file, "", "file not found");
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(path, sizeError);
    // A file of exactly the limit is still accepted.
    if (!sizeError && size > detail::kMaxDocumentBytes)
        throw AssetError(file, "",
                         "expected a document of at most " + std::to_string(detail::kMaxDocumentBytes) +
                             " bytes, found " + std::to_string(size) + " bytes");
    std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    return detail::ParseDocument(text, file, kMaxDocumentDepth);
}

// Sees only committed assets, not those of a load in progress. The database keeps ownership.
Asset* AssetDatabase::Find(std::string_view id) const {
    auto it = loaded_.find(std::string(id));
    return it == loaded_.end() ? nullptr : it->second.get();
}

const std::vector<std::string>& AssetDatabase::DependenciesOf(std::string_view id) const {
    // Gives the returned reference something lasting to bind to when the id has no entry.
    static const std::vector<std::string> kNone;
    auto it = dependencies_.find(std::string(id));
    return it == dependencies_.end() ? kNone : it->second;
}

bool AssetDatabase::Release(std::string_view id) {
    auto it = loaded_.find(std::string(id));
    if (it == loaded_.end())
        return false;
    // Must come before the erase below, which destroys the key that `it` refers to. Releasing
    // destroys the asset, so an AssetRef still holding it is left with a dangling pointer; the
    // assets it refers to stay loaded.
    dependencies_.erase(it->first);
    loaded_.erase(it);
    return true;
}

void AssetDatabase::SetLoadObserver(const void* owner, LoadObserver observer) {
    loadObserverOwner_ = owner;
    loadObserver_ = std::move(observer);
}

void AssetDatabase::ClearLoadObserver(const void* owner) {
    // Lets an owner that has since been replaced clear itself without removing the newer owner's
    // observer.
    if (owner != loadObserverOwner_)
        return;
    loadObserverOwner_ = nullptr;
    loadObserver_ = nullptr;
}

Asset& AssetDatabase::Load(std::string_view id) {
    if (Asset* asset = Find(id)) {
        // An asset already loaded is reported too, with an empty list of newly made ids.
        if (loadObserver_)
            loadObserver_(asset->id(), {});
        return *asset;
    }
    Transaction transaction;
    Asset& asset = LoadWithin(transaction, std::string(id), nullptr);
    while (!transaction.unbound.empty()) {
        // Moved out before pop_front destroys the entry; bind may then append further entries to
        // the queue. If A and B refer to each other, binding A queues B, and binding B finds A in
        // byId, so the loop ends.
        Transaction::Unbound next = std::move(transaction.unbound.front());
        transaction.unbound.pop_front();
        Reader reader(FileOf(next.asset->id()), *this, transaction, &next.asset->id());
        next.type->bind(*next.asset, next.document, reader);
        // Runs right after this asset's own fields are read. Assets it refers to may still be
        // unbound, so Validate must not depend on their contents. For "/fields/prices: expected
        // ..." the colon is at 14: the first 14 characters are the pointer and the message starts
        // at 16.
        if (std::string problem = next.asset->Validate(); !problem.empty()) {
            // A problem may lead with the JSON pointer of the field at fault
            // ("/fields/prices: expected ..."); the error then names that field.
            if (const std::size_t colon = problem.find(": ");
                problem.front() == '/' && colon != std::string::npos)
                throw AssetError(FileOf(next.asset->id()), problem.substr(0, colon),
                                 problem.substr(colon + 2));
            reader.Fail(problem);
        }
    }
    std::vector<std::string> made;
    made.reserve(transaction.staged.size());
    for (auto& staged : transaction.staged) {
        // A copy, because the id is needed as a key for both maps while the asset itself is moved
        // away.
        std::string stagedId = staged->id();
        made.push_back(stagedId);
        if (auto references = transaction.references.find(stagedId);
            references != transaction.references.end())
            dependencies_[stagedId] = std::move(references->second);
        loaded_.emplace(std::move(stagedId), std::move(staged));
    }
    // Called after the commit, so the observer can find every id in `made`. The ids stand in order
    // of creation, the requested asset first.
    if (loadObserver_)
        loadObserver_(asset.id(), made);
    return asset;
}

Asset& AssetDatabase::LoadWithin(Transaction& transaction, const std::string& id,
                                 const ReadContext* referrer) {
    // Looks in the database first, then in this load, and only then on disk, which keeps it to one
    // object per id.
    if (Asset* asset = Find(id))
        return *asset;
    if (auto it = transaction.byId.find(id); it != transaction.byId.end())
        return *it->second;
    if (!Exists(id)) {
        // With a referrer the error is reported at the field holding the reference; a top-level
        // load names the missing file instead.
        if (referrer)
            referrer->Fail("expected an asset id, no asset \"" + id + "\" exists");
        if (!IsSafeId(id))
            throw AssetError(FileOf(id), "", "expected an id of a file inside the content folder");
        throw AssetError(FileOf(id), "", "file not found");
    }
    nlohmann::json document = ReadDocument(id);
    Reader reader(FileOf(id), *this, transaction);
    if (!document.is_object())
        reader.Expected("an object with \"type\" and \"fields\"", document);
    // Refuses a misspelt key such as "feilds", which would otherwise pass unnoticed.
    for (const auto& [key, value] : document.items()) {
        if (key == "type" || key == "fields")
            continue;
        ReadContext::Scope scope(reader, key);
        reader.Fail("unknown key \"" + key + "\"; an asset has \"type\" and \"fields\"");
    }
    const AssetType* type = nullptr;
    {
        ReadContext::Scope scope(reader, "type");
        auto typeName = document.find("type");
        if (typeName == document.end())
            reader.Fail("expected the name of a registered type, the key is missing");
        if (!typeName->is_string())
            reader.Expected("the name of a registered type", *typeName);
        type = types_.Find(typeName->get<std::string>());
        if (!type)
            reader.Fail("unknown type \"" + typeName->get<std::string>() + "\"");
    }
    std::unique_ptr<Asset> asset = type->create();
    asset->id_ = id;
    // In "Configs/Ship" the last slash is at 7, so the name starts at 8. An id without a slash is
    // its own name.
    asset->name_ = id.substr(id.rfind('/') == std::string::npos ? 0 : id.rfind('/') + 1);
    asset->typeName_ = type->name;
    Asset& made = *asset;
    // Staged before its fields are read, so references back to it resolve.
    transaction.byId.emplace(id, asset.get());
    transaction.staged.push_back(std::move(asset));
    // The document is moved last, since the checks above read from it.
    transaction.unbound.push_back({&made, type, std::move(document)});
    return made;
}

void AssetDatabase::Update() {
    std::vector<std::shared_ptr<AssetLoad>> due;
    // Takes the whole batch, so a load that a callback adds to pending_ waits for the next Update
    // and does not disturb this loop.
    due.swap(pending_);
    for (auto& load : due) {
        try {
            // Any failure is caught per load, as long as it derives from std::exception, and the
            // rest of the batch goes on.
            load->asset_ = &Load(load->id_);
            load->status_ = AssetLoad::Status::Succeeded;
        } catch (const std::exception& error) {
            load->status_ = AssetLoad::Status::Failed;
            load->error_ = error.what();
            reportError_("asynchronous load of \"" + load->id_ + "\" failed: " + load->error_);
        }
        // Runs after failures as well, with the status already set, so the callback has to check
        // it.
        try {
            if (load->complete_)
                load->complete_(*load);
        } catch (const std::exception& error) {
            reportError_("completion of the load of \"" + load->id_ + "\" threw: " + error.what());
        } catch (...) {
            reportError_("completion of the load of \"" + load->id_ + "\" threw");
        }
        // Frees whatever the callback captured; one holding a shared_ptr to its own load would
        // otherwise keep that load alive.
        load->complete_ = nullptr;
    }
}

} // namespace engine
