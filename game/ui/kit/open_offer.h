#pragma once
// An offer the player is answering (summary, reward, revive, rating). An interstitial never starts
// over one: the placement waits until none is open. A panel holds one member, opens it when it
// shows and closes it when it has hidden; destruction closes it as well.

#include <algorithm>
#include <vector>

class OpenOffer {
public:
    OpenOffer() = default;
    OpenOffer(const OpenOffer&) = delete;
    OpenOffer& operator=(const OpenOffer&) = delete;
    ~OpenOffer() { Close(); }

    void Open() {
        if (!IsOpen()) {
            Registry().push_back(this);
        }
    }
    void Close() { std::erase(Registry(), this); }

    [[nodiscard]] bool IsOpen() const {
        const std::vector<const OpenOffer*>& open = Registry();
        return std::find(open.begin(), open.end(), this) != open.end();
    }
    [[nodiscard]] static bool AnyOpen() { return !Registry().empty(); }
    // Tests only: forgets every open offer.
    static void ResetForTests() { Registry().clear(); }

private:
    static std::vector<const OpenOffer*>& Registry() {
        static std::vector<const OpenOffer*> open;
        return open;
    }
};
