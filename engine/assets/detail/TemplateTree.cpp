/*
 * Turns a JSON object template into a TemplateTree, and that tree into live scene objects.
 * ParseNode expands a nested template into the node that names it, then ApplyMembers lays the
 * outer object's own members over the result. Each expansion gets a scope number, which indexes
 * scopeKeys and the table of scope roots and is stored in the components it declares. Building
 * first creates the objects and components under an inactive root and only then reads component
 * fields, so a field may refer to an object created later.
 */
#include "engine/assets/detail/TemplateTree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetKinds.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace Engine::detail {

namespace {

using nlohmann::json;

// The stack already holds the outermost key, so 16 templates may be open below it: the 16th
// expansion sees a size of 16 and passes, the 17th sees 17 and fails.
constexpr int kMaxNesting = 16;

// One state serves the whole recursion of a ParseTemplate call. The stack shrinks when a nested
// template is done, while tree.scopeKeys only grows, so a template used twice gets two scopes.
struct ParseState {
    TemplateTree& tree;
    const KeyResolver& resolve;
    std::vector<std::string> stack; // keys being expanded, outermost first
    int depth = 0;                  // objects from the root down to the one being read
};

// Produces, for example, "Template 'menu' (in nested template 'button'), object 'Panel/Ok': ...".
// The object path runs from the outermost root, since nested parsing is handed the outer parent
// path.
[[noreturn]] void Bad(const ParseState& s, const std::string& path, const std::string& what) {
    std::string msg = "Template '" + s.tree.scopeKeys.front() + "'";
    if (s.stack.size() > 1) msg += " (in nested template '" + s.stack.back() + "')";
    if (!path.empty()) msg += ", object '" + path + "'";
    throw AssetLoadError(msg + ": " + what);
}

template <class F> auto Value(const ParseState& s, const std::string& path, const char* member, F&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        Bad(s, path, std::string("\"") + member + "\": " + e.what());
    }
}

// Sets only the members present in t. A second call for the same node, made for the object that
// nests a template, overrides single values and keeps the rest; rect stays true once set.
void ReadTransform(const ParseState& s, TemplateNode& n, const json& t, bool rect, const std::string& path) {
    const char* what = rect ? "rectTransform" : "transform";
    if (!t.is_object()) Bad(s, path, std::string("\"") + what + "\" must be an object");
    if (rect) n.rect = true;
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        auto v2 = [&](std::optional<Vector2>& out) {
            if (!rect) Bad(s, path, "\"" + k + "\" belongs in \"rectTransform\", not \"transform\"");
            out = Value(s, path, k.c_str(), [&] { return TemplateFields::ToVector2(v); });
        };
        auto v3 = [&](std::optional<Vector3>& out) {
            out = Value(s, path, k.c_str(), [&] { return TemplateFields::ToVector3(v); });
        };
        if (k == "localPosition")
            v3(n.localPosition);
        else if (k == "localScale")
            v3(n.localScale);
        else if (k == "localEulerAngles")
            v3(n.localEulerAngles);
        else if (k == "anchorMin")
            v2(n.anchorMin);
        else if (k == "anchorMax")
            v2(n.anchorMax);
        else if (k == "pivot")
            v2(n.pivot);
        else if (k == "anchoredPosition")
            v2(n.anchoredPosition);
        else if (k == "sizeDelta")
            v2(n.sizeDelta);
        else
            Bad(s, path, "unknown member \"" + k + "\" of \"" + what + "\"");
    }
}

std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

void ParseNode(ParseState& s, TemplateNode& n, const json& j, int scope, const std::string& parentPath,
               const std::string& defaultName);

// Members of a node other than "template", applied over what a nested template gave.
void ApplyMembers(ParseState& s, TemplateNode& n, const json& j, int scope, const std::string& parentPath,
                  const std::string& defaultName) {
    // The name is settled first so that later errors can carry the full path. An explicit name
    // wins over one a nested template left in n, and defaultName comes last.
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            Bad(s, ChildPath(parentPath, n.name), "\"name\" must be a non-empty string");
        n.name = it->get<std::string>();
    }
    if (n.name.empty()) n.name = defaultName;
    if (n.name.empty()) Bad(s, ChildPath(parentPath, "?"), "a child object needs a \"name\"");
    // '/' separates names in object paths. Default names are tested too, so a root whose key
    // contains '/' must give its own "name".
    if (n.name.find('/') != std::string::npos)
        Bad(s, ChildPath(parentPath, n.name), "a name cannot contain '/'");
    const std::string path = ChildPath(parentPath, n.name);

    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "name" || k == "template") continue;
        if (k == "active") {
            if (!v.is_boolean()) Bad(s, path, "\"active\" must be true or false");
            n.active = v.get<bool>();
        } else if (k == "tag") {
            if (!v.is_string()) Bad(s, path, "\"tag\" must be a string");
            n.tag = v.get<std::string>();
        } else if (k == "layer") {
            // Stays -1 for a value that is neither an integer nor a string, so the range test
            // below rejects it: 5 passes, 32 and true are both refused.
            int layer = -1;
            if (v.is_number_integer())
                layer = v.get<int>();
            else if (v.is_string()) {
                layer = LayerMask::NameToLayer(v.get_ref<const std::string&>());
                if (layer < 0) Bad(s, path, "unknown layer name \"" + v.get<std::string>() + "\"");
            }
            if (layer < 0 || layer > 31)
                Bad(s, path, "\"layer\" must be a layer number 0..31 or a layer name");
            n.layer = layer;
        } else if (k == "transform" || k == "rectTransform") {
            if (k == "transform" && j.contains("rectTransform"))
                Bad(s, path, "an object has either \"transform\" or \"rectTransform\", not both");
            ReadTransform(s, n, v, k == "rectTransform", path);
        } else if (k == "components") {
            if (!v.is_array()) Bad(s, path, "\"components\" must be an array");
            for (const json& c : v) {
                if (!c.is_object()) Bad(s, path, "each component must be an object");
                auto t = c.find("type");
                if (t == c.end() || !t->is_string()) Bad(s, path, "a component needs a \"type\" name");
                const std::string& type = t->get_ref<const std::string&>();
                if (type == "Transform" || type == "RectTransform")
                    Bad(s, path,
                        "placement goes in the object's \"transform\" or \"rectTransform\", not in a "
                        "component");
                if (!ComponentRegistry::Find(type)) Bad(s, path, "unknown component type '" + type + "'");
                TemplateComponent tc;
                tc.type = type;
                // Copies the whole object, since a nested template's JSON is gone once ParseNode
                // returns, while the fields are read only when building.
                tc.fields = c;
                tc.scope = scope;
                if (auto e = c.find("enabled"); e != c.end()) {
                    if (!e->is_boolean()) Bad(s, path, "\"enabled\" of '" + type + "' must be true or false");
                    tc.enabled = e->get<bool>();
                }
                // Appends, so an outer object can add to a nested template's components but not
                // replace or remove them. Children behave the same way.
                n.components.push_back(std::move(tc));
            }
        } else if (k == "children") {
            if (!v.is_array()) Bad(s, path, "\"children\" must be an array");
            for (const json& c : v) {
                if (!c.is_object()) Bad(s, path, "each child must be an object");
                TemplateNode child;
                ParseNode(s, child, c, scope, path, "");
                n.children.push_back(std::move(child));
            }
        } else {
            Bad(s, path, "unknown member \"" + k + "\"");
        }
    }
}

json ReadJsonFile(const ParseState& s, const std::filesystem::path& file, const std::string& path,
                  const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Bad(s, path, "cannot read the nested template '" + key + "' (" + file.string() + ")");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const std::exception& e) {
        Bad(s, path, "the nested template '" + key + "' is not valid JSON: " + e.what());
    }
}

void ParseNode(ParseState& s, TemplateNode& n, const json& j, int scope, const std::string& parentPath,
               const std::string& defaultName) {
    if (!j.is_object()) Bad(s, parentPath, "an object of a template must be a JSON object");
    // Reading, building and cloning all walk the tree by recursion: a bound keeps them off the
    // end of the stack.
    if (s.depth >= kMaxTemplateDepth)
        Bad(s, parentPath.substr(0, 200) + (parentPath.size() > 200 ? "..." : ""),
            "objects nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
    // Restores the depth on return and on a throw; otherwise siblings would add up as if nested.
    // An object with a "template" takes two levels, as its inner root is parsed while this guard
    // is alive.
    struct Deeper {
        int& d;
        explicit Deeper(int& depth) : d(++depth) {}
        ~Deeper() { --d; }
    } deeper(s.depth);
    std::string name = defaultName;
    if (auto t = j.find("template"); t != j.end()) {
        std::string here = ChildPath(parentPath, j.value("name", std::string("?")));
        if (!t->is_string() || t->get_ref<const std::string&>().empty())
            Bad(s, here, "\"template\" must name a template key");
        const std::string key = t->get<std::string>();
        // Only templates still being expanded count: two siblings may use the same key, while menu
        // > button > menu is refused. The outermost key is there from the start, so direct
        // self-nesting is caught too.
        if (std::find(s.stack.begin(), s.stack.end(), key) != s.stack.end()) {
            std::string chain;
            for (auto& k : s.stack)
                chain += k + " > ";
            Bad(s, here, "templates nest in a cycle: " + chain + key);
        }
        if (static_cast<int>(s.stack.size()) > kMaxNesting) Bad(s, here, "templates nest too deeply");
        if (!s.resolve) Bad(s, here, "cannot find the nested template '" + key + "' without a catalogue");
        std::filesystem::path file;
        try {
            file = s.resolve(key);
        } catch (const std::exception& e) {
            Bad(s, here, "nested template: " + std::string(e.what()));
        }
        json inner = ReadJsonFile(s, file, here, key);
        // The scope number is the key's index in scopeKeys, so it must be taken before the push.
        // With only the outermost key present the size is 1, and the first nested template becomes
        // scope 1.
        int innerScope = static_cast<int>(s.tree.scopeKeys.size());
        s.tree.scopeKeys.push_back(key);
        s.stack.push_back(key);
        ParseNode(s, n, inner, innerScope, parentPath, key);
        s.stack.pop_back();
        // One node may root several scopes. If menu's root nests button (scope 1) and button's
        // root nests frame (scope 2), the inner call adds 2 first and the node ends with 2, 1.
        n.scopeRoots.push_back(innerScope);
        name = n.name;
    }
    ApplyMembers(s, n, j, scope, parentPath, name);
}

// ---- building -----------------------------------------------------------------------------

std::string PathOf(const SceneObject* o, const SceneObject* root) {
    // Built from the inside out, ending with root's name, so objects above the template do not
    // show.
    std::string p = o->name;
    for (Transform* t = o->GetTransform()->Parent(); t && o != root; t = t->Parent()) {
        const SceneObject* so = t->GetSceneObject();
        p = so->name + "/" + p;
        if (so == root) break;
    }
    return p;
}

// A component whose fields wait until the whole tree exists. decl points into the TemplateTree,
// which must stay alive and unchanged until they are read.
struct PendingFields {
    Component* component;
    const TemplateComponent* decl;
    SceneObject* object;
};

// The view of the build given to a component's field reader. One instance serves all components,
// so Set must come before each read: the lookups go through p_, which starts null.
class BuildContext final : public TemplateContext {
public:
    BuildContext(const TemplateTree& tree, const std::vector<SceneObject*>& scopes, SceneObject* root)
        : tree_(tree), scopes_(scopes), root_(root) {}
    void Set(const PendingFields& p) { p_ = &p; }

    const std::string& TemplateKey() const override { return tree_.scopeKeys[p_->decl->scope]; }
    SceneObject& Self() const override { return *p_->object; }
    SceneObject& FindObject(std::string_view path) const override {
        // Paths start at the root of the template that declared the component, not at the built
        // tree's root, so a nested template's references do not depend on where it is placed.
        SceneObject* base = scopes_[p_->decl->scope];
        if (!base) Fail("the root of template '" + TemplateKey() + "' was not built");
        if (path.empty())
            Fail("an empty path names no object; \".\" names the root of template '" + TemplateKey() + "'");
        if (path == "." || path == "/") return *base;
        Transform* t = base->GetTransform()->Find(path);
        if (!t) Fail("no object at path '" + std::string(path) + "' under '" + PathOf(base, root_) + "'");
        return *t->GetSceneObject();
    }
    [[noreturn]] void Fail(std::string_view message) const override {
        throw TemplateError(std::string(message));
    }

    std::string Where() const {
        std::string w = "component '" + p_->decl->type + "' on '" + PathOf(p_->object, root_) + "'";
        if (p_->decl->scope != 0) w += " (from nested template '" + tree_.scopeKeys[p_->decl->scope] + "')";
        return w;
    }

private:
    const TemplateTree& tree_;
    const std::vector<SceneObject*>& scopes_;
    SceneObject* root_;
    const PendingFields* p_ = nullptr;
};

// Unset members leave the object's placement as it is. The anchored position is written after
// localPosition, so it has the last word when a rect gives both.
void Place(const TemplateNode& n, SceneObject* o) {
    if (n.rect) {
        RectTransform* rt = o->EnsureRectTransform();
        if (n.anchorMin) rt->SetAnchorMin(*n.anchorMin);
        if (n.anchorMax) rt->SetAnchorMax(*n.anchorMax);
        if (n.pivot) rt->SetPivot(*n.pivot);
        if (n.sizeDelta) rt->SetSizeDelta(*n.sizeDelta);
    }
    Transform* t = o->GetTransform();
    if (n.localPosition) t->SetLocalPosition(*n.localPosition);
    if (n.rect && n.anchoredPosition) o->GetRectTransform()->SetAnchoredPosition(*n.anchoredPosition);
    if (n.localScale) t->SetLocalScale(*n.localScale);
    if (n.localEulerAngles) t->SetLocalEulerAngles(*n.localEulerAngles);
}

SceneObject* BuildNode(const TemplateTree& tree, const TemplateNode& n, Transform* parent, bool isRoot,
                       std::vector<SceneObject*>& scopes, std::vector<PendingFields>& pending,
                       SceneObject*& root) {
    SceneObject* o = SceneObject::Create(n.name, parent);
    // root is recorded as soon as the object exists, so BuildTemplate can destroy a half-built
    // tree. It is made inactive before any component is attached, and its own active flag is left
    // to the caller.
    if (isRoot) {
        root = o;
        o->SetActive(false);
        scopes[0] = o;
    } else {
        o->SetActive(n.active);
    }
    for (int scope : n.scopeRoots)
        scopes[scope] = o;
    o->tag = n.tag;
    o->SetLayer(n.layer);
    Place(n, o);
    for (const TemplateComponent& tc : n.components) {
        const ComponentRegistry::Entry* e = ComponentRegistry::Find(tc.type);
        if (!e) throw TemplateError("unknown component type '" + tc.type + "' on '" + PathOf(o, root) + "'");
        Component* c = o->AttachComponent(e->create());
        if (tc.enabled)
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(*tc.enabled);
        pending.push_back({c, &tc, o});
    }
    for (const TemplateNode& ch : n.children)
        BuildNode(tree, ch, o->GetTransform(), false, scopes, pending, root);
    return o;
}

} // namespace

// Expects a fresh tree: scopeKeys is reset here but tree.root is not, so components and children
// would be added to those already there. A throw leaves the tree partly filled.
void ParseTemplate(TemplateTree& tree, const json& j, const std::string& key, const KeyResolver& resolve) {
    tree.scopeKeys = {key};
    ParseState s{tree, resolve, {key}};
    ParseNode(s, tree.root, j, 0, "", key);
}

BuiltTree BuildTemplate(const TemplateTree& tree, Transform* parent) {
    std::vector<SceneObject*> scopes(tree.scopeKeys.size(), nullptr);
    std::vector<PendingFields> pending;
    SceneObject* root = nullptr;
    try {
        BuildNode(tree, tree.root, parent, true, scopes, pending, root);
        BuildContext ctx(tree, scopes, root);
        for (const PendingFields& p : pending) {
            const ComponentRegistry::Entry* e = ComponentRegistry::Find(p.decl->type);
            if (!e || !e->readFields) continue;
            ctx.Set(p);
            try {
                e->readFields(*p.component, p.decl->fields, ctx);
            } catch (const std::exception& ex) {
                throw TemplateError(ctx.Where() + ": " + ex.what());
            }
        }
    } catch (...) {
        // Destroying the root takes the objects created under it along. It is null if creating the
        // first object failed.
        if (root) Object::DestroyImmediate(root);
        throw;
    }
    return {root, tree.root.active};
}

SceneObject* InstantiateTemplate(const TemplateTree& tree, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation) {
    try {
        BuiltTree b = BuildTemplate(tree, parent);
        // A given position or rotation replaces the template root's own, and null keeps it. Both
        // are set before activation, so components wake at their final place.
        if (position) b.root->GetTransform()->SetPosition(*position);
        if (rotation) b.root->GetTransform()->SetRotation(*rotation);
        b.root->SetActive(b.active);
        return b.root;
    } catch (const std::exception& e) {
        Log::Error("Cannot instantiate template '" + tree.scopeKeys.front() + "': " + e.what());
        return nullptr;
    }
}

} // namespace Engine::detail
