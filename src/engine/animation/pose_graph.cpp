/*
 * Holds a graph of clips, mixers and state machine outputs and turns it into one pose and one root
 * motion per Evaluate call. Nodes are slots in an array, reached through handles of index and
 * generation, so a handle to a destroyed node fails to resolve instead of finding its successor. A
 * node feeds at most one port, and the link is stored at both ends; Connect, Disconnect and
 * Destroy keep the two in step. Evaluate first advances time from the output node upstream, then
 * computes poses recursively along the same links.
 */
#include "engine/animation/pose_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

constexpr int kMaxInputs = 64;

RootDelta LerpRoot(const RootDelta& a, const RootDelta& b, float t) {
    return {LerpUnclamped(a.position, b.position, t), Slerp(a.rotation, b.rotation, t)};
}

}  // namespace

PoseGraph::PoseGraph() {
    nodes_.emplace_back();  // Index 0 stays unused, so that a default handle is never valid.
    controller_ = Add(Kind::Controller, 0);
    output_ = controller_;
}

void PoseGraph::Clear() {
    // The state machines' node stays, with its handle; every other handle stays invalid for good.
    nodes_.resize(size_t(controller_.index) + 1);
    // What the controller fed has just been dropped, so its forward link must go too; free_ is
    // emptied because its indices may lie past the new end.
    Node& controller = nodes_[controller_.index];
    controller.feeds = {};
    controller.feedsPort = -1;
    free_.clear();
    output_ = controller_;
}

PoseNode PoseGraph::Add(Kind kind, int inputs) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(nodes_.size());
        nodes_.emplace_back();
    }
    Node& node = nodes_[index];
    // A reused slot loses its old settings, and the fresh generation makes handles to its former
    // node fail in Get.
    node = Node();
    node.kind = kind;
    node.generation = ++generations_;
    node.inputs.resize(size_t(std::clamp(inputs, 0, kMaxInputs)));
    return {index, node.generation};
}

PoseGraph::Node* PoseGraph::Get(PoseNode node) {
    if (node.index == 0 || node.index >= nodes_.size()) return nullptr;
    Node& n = nodes_[node.index];
    return n.kind != Kind::Free && n.generation == node.generation ? &n : nullptr;
}

const PoseGraph::Node* PoseGraph::Get(PoseNode node) const {
    return const_cast<PoseGraph*>(this)->Get(node);
}

bool PoseGraph::Valid(PoseNode node) const {
    return Get(node) != nullptr;
}

void PoseGraph::SetOutput(PoseNode node) {
    output_ = Valid(node) ? node : controller_;
}

PoseNode PoseGraph::AddController(const ClipTable* table) {
    PoseNode node = Add(Kind::Controller, 0);
    Get(node)->table = table;
    return node;
}

PoseNode PoseGraph::AddClip(const Clip* clip, float speed) {
    PoseNode node = Add(Kind::Clip, 0);
    Node* n = Get(node);
    n->clip = clip;
    n->speed = std::isfinite(speed) ? speed : 1;
    return node;
}

PoseNode PoseGraph::AddMixer(int inputs) {
    return Add(Kind::Mixer, inputs);
}

PoseNode PoseGraph::AddLayerMixer(int inputs) {
    return Add(Kind::LayerMixer, inputs);
}

void PoseGraph::Destroy(PoseNode node) {
    Node* n = Get(node);
    if (!n || node == controller_) return;
    // Links are undone while the node still resolves, because Disconnect goes through Get, which
    // rejects Free nodes.
    if (Valid(n->feeds)) Disconnect(n->feeds, n->feedsPort);
    for (int port = 0; port < int(n->inputs.size()); ++port)
        Disconnect(node, port);
    if (output_ == node) output_ = controller_;
    n->kind = Kind::Free;
    free_.push_back(node.index);
}

int PoseGraph::InputCount(PoseNode node) const {
    const Node* n = Get(node);
    return n ? int(n->inputs.size()) : 0;
}

void PoseGraph::SetInputCount(PoseNode node, int count) {
    Node* n = Get(node);
    if (!n || (n->kind != Kind::Mixer && n->kind != Kind::LayerMixer)) return;
    count = std::clamp(count, 0, kMaxInputs);
    // Sources on the ports about to vanish must be released first, or they would go on pointing at
    // a port that no longer exists.
    for (int port = count; port < int(n->inputs.size()); ++port)
        Disconnect(node, port);
    Get(node)->inputs.resize(size_t(count));
}

PoseGraph::Port* PoseGraph::InputOf(PoseNode node, int port) {
    Node* n = Get(node);
    if (!n || port < 0 || port >= int(n->inputs.size())) return nullptr;
    return &n->inputs[size_t(port)];
}

PoseNode PoseGraph::Input(PoseNode node, int port) const {
    const Port* input = const_cast<PoseGraph*>(this)->InputOf(node, port);
    return input && Valid(input->source) ? input->source : PoseNode{};
}

float PoseGraph::InputWeight(PoseNode node, int port) const {
    const Port* input = const_cast<PoseGraph*>(this)->InputOf(node, port);
    return input ? input->weight : 0;
}

void PoseGraph::SetInputWeight(PoseNode node, int port, float weight) {
    // There is no upper bound here; a Mixer divides by the sum of the weights and a LayerMixer
    // caps each at 1.
    if (Port* input = InputOf(node, port)) input->weight = std::isfinite(weight) ? std::max(weight, 0.0f) : 0;
}

PoseNode PoseGraph::OutputOf(PoseNode node) const {
    const Node* n = Get(node);
    return n && Valid(n->feeds) ? n->feeds : PoseNode{};
}

bool PoseGraph::Connect(PoseNode source, PoseNode target, int port) {
    if (!Valid(source) || !InputOf(target, port) || source == target) return false;
    // Follows the target's outputs downstream. If A already feeds B, connecting B into A walks
    // from A to B, meets the source and is refused before a link has changed.
    for (PoseNode up = target; Valid(up); up = OutputOf(up))
        if (up == source) {
            log::Warning("[Animation] refused a connection that would make a loop");
            return false;
        }
    Node* s = Get(source);
    // A node has one output, so its old link is cut, as is whatever occupied the target port. The
    // port's weight, mask and additive flag stay.
    if (Valid(s->feeds)) Disconnect(s->feeds, s->feedsPort);
    Disconnect(target, port);
    InputOf(target, port)->source = source;
    s = Get(source);
    s->feeds = target;
    s->feedsPort = port;
    return true;
}

void PoseGraph::Disconnect(PoseNode target, int port) {
    Port* input = InputOf(target, port);
    if (!input) return;
    // The source's link is cleared only if it points back to this very port, so a link it has
    // elsewhere is left alone.
    if (Node* s = Get(input->source); s && s->feeds == target && s->feedsPort == port) {
        s->feeds = {};
        s->feedsPort = -1;
    }
    input->source = {};
}

void PoseGraph::SetLayerMask(PoseNode layerMixer, int port, const BodyMask& mask) {
    if (Port* input = InputOf(layerMixer, port)) {
        input->masked = true;
        input->mask = mask;
    }
}

void PoseGraph::SetLayerAdditive(PoseNode layerMixer, int port, bool additive) {
    if (Port* input = InputOf(layerMixer, port)) input->additive = additive;
}

const Clip* PoseGraph::ClipOf(PoseNode node) const {
    const Node* n = Get(node);
    return n ? n->clip : nullptr;
}

float PoseGraph::Time(PoseNode node) const {
    const Node* n = Get(node);
    return n ? n->time : 0;
}

void PoseGraph::SetTime(PoseNode node, float seconds) {
    // Moving both times together keeps the jump itself from counting as root motion.
    if (Node* n = Get(node); n && std::isfinite(seconds)) n->time = n->previousTime = seconds;
}

float PoseGraph::Speed(PoseNode node) const {
    const Node* n = Get(node);
    return n ? n->speed : 0;
}

void PoseGraph::SetSpeed(PoseNode node, float speed) {
    if (Node* n = Get(node); n && std::isfinite(speed)) n->speed = speed;
}

bool PoseGraph::IsDone(PoseNode node) const {
    const Node* n = Get(node);
    // Time is not held at the end, so this stays true while the clip runs on forward; a missing or
    // looping clip is never done.
    return n && n->clip && !n->clip->loop && n->time >= n->clip->duration();
}

void PoseGraph::Advance(PoseNode node, float dt) {
    Node* n = Get(node);
    // A node moves at most once per evaluation. Inputs with weight 0 are advanced too, so a clip
    // faded out keeps running, while nodes that do not lead to the output stand still.
    if (!n || n->advancedIn == evaluation_) return;
    n->advancedIn = evaluation_;
    n->previousTime = n->time;
    if (n->kind == Kind::Clip) n->time += dt * n->speed;
    for (size_t i = 0; i < n->inputs.size(); ++i)
        Advance(Get(node)->inputs[i].source, dt);
}

void PoseGraph::Evaluate(float dt, ControllerSource& source, Pose& pose, RootDelta& root) {
    ++evaluation_;
    if (!Valid(output_)) output_ = controller_;
    Advance(output_, dt);
    EvaluateNode(output_, false, source, pose, root);
}

void PoseGraph::EvaluateNode(PoseNode node, bool additive, ControllerSource& source, Pose& pose, RootDelta& root) {
    Node* n = Get(node);
    root = {};
    // A node met again while still being evaluated yields a neutral pose, which ends the
    // recursion: the rest pose, or zero change when additive.
    if (!n || n->visiting) {
        pose = additive ? ZeroAdditive() : Pose();
        return;
    }
    n->visiting = true;
    switch (n->kind) {
        case Kind::Controller:
            source.EvaluateController(n->table, additive, pose, root);
            break;
        case Kind::Clip: {
            if (n->clip && n->clip->baked()) {
                n->clip->Sample(n->time, pose);
                // As an additive input, a clip counts as its difference from its own pose at time
                // 0.
                if (additive) {
                    Pose reference;
                    n->clip->Sample(0, reference);
                    pose = MakeAdditive(pose, reference);
                }
                root = n->clip->RootMotion(n->previousTime, n->time);
            } else {
                pose = additive ? ZeroAdditive() : Pose();
            }
            break;
        }
        case Kind::Mixer: {
            // Inputs are read by index, as a copy each: evaluating one may not move the others, and chains of
            // mixers with one weighted input (the usual case under clip stacks) pass their input straight on.
            const size_t count = n->inputs.size();
            PoseNode only;
            int contributing = 0;
            for (const Port& input : n->inputs)
                if (input.weight > 0 && Valid(input.source)) {
                    only = input.source;
                    ++contributing;
                }
            // A single weighted input passes through at full strength, whatever its weight, as
            // normalising would give anyway. With none weighted, the first input is used despite
            // its weight of 0.
            if (contributing <= 1) {
                if (contributing == 0 && count > 0) only = n->inputs[0].source;
                if (Valid(only))
                    EvaluateNode(only, additive, source, pose, root);
                else
                    pose = additive ? ZeroAdditive() : Pose();
                break;
            }
            PoseAccumulator poses(additive);
            RootAccumulator roots;
            for (size_t i = 0; i < count; ++i) {
                const Port input = Get(node)->inputs[i];
                if (!(input.weight > 0) || !Valid(input.source)) continue;
                Pose p;
                RootDelta r;
                EvaluateNode(input.source, additive, source, p, r);
                poses.Add(p, input.weight);
                roots.Add(r, input.weight);
            }
            pose = poses.Finish();
            root = roots.Finish();
            break;
        }
        case Kind::LayerMixer: {
            const size_t count = n->inputs.size();
            // Port 0 is the base at full strength; its weight, mask and additive flag are not
            // consulted.
            const PoseNode base = count > 0 ? n->inputs[0].source : PoseNode{};
            if (Valid(base))
                EvaluateNode(base, additive, source, pose, root);
            else
                pose = additive ? ZeroAdditive() : Pose();
            for (size_t i = 1; i < count; ++i) {
                const Port input = Get(node)->inputs[i];
                // Layers apply in port order, each over the result so far: two unmasked override
                // layers at 0.5 leave the base 0.25, the first 0.25 and the second 0.5.
                float w = std::min(input.weight, 1.0f);
                if (!(w > 0) || !Valid(input.source)) continue;
                const BodyMask* mask = input.masked ? &input.mask : nullptr;
                Pose p;
                RootDelta r;
                EvaluateNode(input.source, input.additive || additive, source, p, r);
                if (input.additive || additive) {
                    AddInto(pose, p, w, mask);
                } else {
                    BlendInto(pose, p, w, mask);
                    // Additive layers leave the root motion alone, and an override layer changes
                    // it only without a mask or with one that covers the root.
                    if (!mask || mask->CoversRoot()) root = LerpRoot(root, r, w);
                }
            }
            break;
        }
        case Kind::Free:
            pose = Pose();
            break;
    }
    // Found again by handle, so the flag is cleared only if the node still exists.
    if (Node* again = Get(node)) again->visiting = false;
}

}  // namespace eng
