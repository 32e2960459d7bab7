#pragma once
// One request for an advert. Every request of the game names the configured
// test device, so that development devices never count real impressions.
#include <string>
#include <utility>
#include <vector>

namespace rg::game {

struct AdRequest {
    std::vector<std::string> testDevices;
    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(std::string deviceId) {
        request_.testDevices.push_back(std::move(deviceId));
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

}  // namespace rg::game
