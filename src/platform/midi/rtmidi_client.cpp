/*
 * Implements the MIDI service over RtMidi for the ALSA sequencer and hands every "jack:" endpoint
 * to a JackMidiClient when one came up in init. ALSA endpoint ids are the API key, a colon and
 * RtMidi's full port name; apiFor splits them back so the port is found by name. Each connected
 * source gets its own RtMidiIn, whose callback posts packets to this object's thread as
 * packetReceived. Each destination gets a cached Sender, whose thread sends queued messages in
 * order and completes SysEx requests. Connecting needs createInputPort and sending needs
 * createOutputPort, both after init.
 */
#include "platform/midi/rtmidi_client.h"

#include <QRegularExpression>

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <thread>

namespace tb {

namespace {

// RtMidi reports through this instead of printing or throwing; `failed` tells
// the caller of the RtMidi call that just returned that it went wrong.
struct ErrorSink {
    // Callers clear this before an RtMidi call and read it afterwards, since RtMidi reports errors
    // here instead of returning them.
    std::atomic<bool> failed{false};
};

void onRtMidiError(RtMidiError::Type type, const std::string& text, void* user)
{
    qCDebug(lcMidi) << "RtMidi error" << int(type) << text.c_str();
    // With a null user the error is only logged; otherwise the sink marks the caller's call as
    // failed.
    if (user)
        static_cast<ErrorSink*>(user)->failed = true;
}

// Requires read and write access to the sequencer device; without it init skips the ALSA API.
bool alsaSequencerPresent() { return ::access("/dev/snd/seq", R_OK | W_OK) == 0; }

// Any API other than ALSA maps to "jack"; init keeps only the ALSA API in apis_, so apiFor never
// finds an API for the key "jack".
QString apiKey(RtMidi::Api api) { return api == RtMidi::LINUX_ALSA ? "alsa" : "jack"; }

template <class Port>
int findPort(Port& port, const std::string& fullName)
{
    // Looks up the port by exact full name when it is opened, because an index from an earlier
    // listing can point elsewhere once ports come or go; gives -1 when no name matches.
    const unsigned n = port.getPortCount();
    for (unsigned i = 0; i < n; ++i)
        if (port.getPortName(i) == fullName)
            return int(i);
    return -1;
}

} // namespace

RtMidiPortName splitRtMidiPortName(const QString& api, const QString& fullName)
{
    QString s = fullName;
    if (api == QLatin1String("alsa")) {
        // Strips a trailing " N:M" from ALSA names: "Synth:Synth MIDI 1 24:0" becomes "Synth:Synth
        // MIDI 1" and splits into model "Synth" and name "Synth MIDI 1".
        static const QRegularExpression suffix(QStringLiteral("\\s+\\d+:\\d+$"));
        s.remove(suffix);
    }
    const int colon = s.indexOf(QLatin1Char(':'));
    // Without a colon, the whole name is the port name and the model is empty; otherwise the split
    // is at the first colon.
    if (colon < 0)
        return {QString(), s};
    return {s.left(colon), s.mid(colon + 1)};
}

struct RtMidiClient::Api {
    RtMidi::Api api;
    QString key;
    ErrorSink inErrors, outErrors;
    // Used only to list ports; connections and senders open RtMidi objects of their own.
    std::unique_ptr<RtMidiIn> listIn;
    std::unique_ptr<RtMidiOut> listOut;
};

// One source connected to our input port: RtMidi joins one source per input object.
struct RtMidiClient::Connection {
    RtMidiClient* owner = nullptr;
    ErrorSink errors;
    std::unique_ptr<RtMidiIn> in;

    // Runs on RtMidi's input thread; empty messages are dropped, and the rest are copied before
    // post.
    static void onInput(double, std::vector<unsigned char>* message, void* user)
    {
        if (!message || message->empty())
            return;
        auto* self = static_cast<Connection*>(user);
        self->owner->post(std::vector<uint8_t>(message->begin(), message->end()));
    }
};

// Our output port to one destination, with its own thread so that a slow
// send never holds the main thread past the caller's bound.
class RtMidiClient::Sender {
public:
    // The RtMidiOut constructor may throw RtMidiError; senderFor catches it.
    Sender(RtMidi::Api api, const QString& clientName) : out_(api, clientName.toStdString())
    {
        out_.setErrorCallback(onRtMidiError, &errors_);
    }

    ~Sender()
    {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so that run cannot miss it between its check and its wait.
            stop_ = true;
        }
        wake_.notify_all();
        // Not joinable when open failed, because the thread starts only once the port is open. run
        // returns on stop_ even with jobs left, so those jobs are settled by the loop below
        // instead of running out their waiter's bound.
        if (thread_.joinable())
            thread_.join();
        // Requests still queued never went out.
        for (Job& job : jobs_)
            if (job.request)
                job.request->complete(MidiError::SendFailed);
    }

    bool open(const std::string& fullName, const QString& portName)
    {
        try {
            const int index = findPort(out_, fullName);
            if (index < 0)
                return false;
            // Cleared first so that a failure from an earlier call is not taken for this one.
            errors_.failed = false;
            out_.openPort(unsigned(index), portName.toStdString());
            if (errors_.failed || !out_.isPortOpen())
                return false;
        } catch (const RtMidiError& e) {
            qCDebug(lcMidi) << "open output failed:" << e.what();
            return false;
        }
        // Started only once the port is open, so run never sends on a closed port.
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void enqueue(std::vector<uint8_t> bytes, std::shared_ptr<SysexSendRequest> request)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(Job{std::move(bytes), std::move(request)});
        }
        wake_.notify_all();
    }

private:
    struct Job {
        std::vector<uint8_t> bytes;
        std::shared_ptr<SysexSendRequest> request;
    };

    void run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_)
                    return;
                // Jobs go out one at a time in enqueue order; the lock is released before the
                // send, so enqueue never waits on a slow port.
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            int error = MidiError::None;
            try {
                errors_.failed = false;
                out_.sendMessage(job.bytes.data(), job.bytes.size());
                if (errors_.failed)
                    error = MidiError::SendFailed;
            } catch (const RtMidiError& e) {
                qCDebug(lcMidi) << "send failed:" << e.what();
                error = MidiError::SendFailed;
            }
            // A SysEx request receives the outcome; a short message has no request, so its failure
            // is only logged.
            if (job.request)
                job.request->complete(error);
            else if (error != MidiError::None)
                qCWarning(lcMidi) << "short message not sent";
        }
    }

    ErrorSink errors_; // outlives out_, which reports into it
    RtMidiOut out_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

RtMidiClient::RtMidiClient(QObject* parent) : MidiClient(parent) {}

RtMidiClient::~RtMidiClient()
{
    // Input threads stop before this object goes, so nothing posts to it afterwards.
    connections_.clear();
    // Senders go before the APIs: each one joins its thread and settles the requests still queued.
    senders_.clear();
    apis_.clear();
    delete jack_;
    jack_ = nullptr;
}

int RtMidiClient::init(const QString& clientName)
{
    clientName_ = clientName;
    // Only the ALSA API gets list objects. An API that throws while opening is logged and skipped,
    // and init still succeeds.
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    for (RtMidi::Api api : compiled) {
        if (api == RtMidi::LINUX_ALSA && !alsaSequencerPresent()) {
            qCDebug(lcMidi) << "no ALSA sequencer";
            continue;
        }
        // JACK goes through its own backend, below: RtMidi would open a
        // client per port list and per connection.
        if (api != RtMidi::LINUX_ALSA)
            continue;
        try {
            auto a = std::make_unique<Api>();
            a->api = api;
            a->key = apiKey(api);
            a->listIn = std::make_unique<RtMidiIn>(api, clientName.toStdString());
            a->listIn->setErrorCallback(onRtMidiError, &a->inErrors);
            a->listOut = std::make_unique<RtMidiOut>(api, clientName.toStdString());
            a->listOut->setErrorCallback(onRtMidiError, &a->outErrors);
            apis_.push_back(std::move(a));
        } catch (const RtMidiError& e) {
            qCDebug(lcMidi) << "MIDI API" << apiKey(api) << "not available:" << e.what();
        }
    }
    auto jack = std::make_unique<JackMidiClient>(this);
    // A failed JACK backend is dropped and its endpoints are not listed; a working one has its
    // packets forwarded as this object's own.
    if (jack->init(clientName) == MidiError::None) {
        jack_ = jack.release();
        connect(jack_, &MidiClient::packetReceived, this, &MidiClient::packetReceived);
    } else {
        qCDebug(lcMidi) << "no JACK server";
    }
    // Registration succeeds even with no API at all; the endpoint lists are then empty.
    registered_ = true;
    return MidiError::None;
}

bool RtMidiClient::isJack(const MidiEndpoint& endpoint) const
{
    // A "jack:" id with no JACK backend falls through to apiFor, which finds no API for it, so
    // connecting or sending gives PortGone.
    return jack_ && endpoint.id.startsWith(QLatin1String("jack:"));
}

QStringList RtMidiClient::openApis() const
{
    QStringList out;
    for (const auto& a : apis_)
        out << a->key;
    // JACK comes last, matching the order used by sources and destinations.
    if (jack_)
        out << QStringLiteral("jack");
    return out;
}

int RtMidiClient::createInputPort(const QString& portName)
{
    // RtMidi makes the port when it joins a source; until then it is ours by name.
    if (!registered_)
        return MidiError::NotRegistered;
    // The JACK port is made first; if that fails, the port stays unregistered for ALSA as well.
    if (jack_)
        if (const int error = jack_->createInputPort(portName))
            return error;
    inputPortName_ = portName;
    inputPort_ = true;
    return MidiError::None;
}

int RtMidiClient::createOutputPort(const QString& portName)
{
    if (!registered_)
        return MidiError::NotRegistered;
    if (jack_)
        if (const int error = jack_->createOutputPort(portName))
            return error;
    outputPortName_ = portName;
    outputPort_ = true;
    return MidiError::None;
}

bool RtMidiClient::isOwnPort(const QString& model) const
{
    // With client name "Bench", the model "Bench-02" counts as own because its rest "02" is a
    // number, but "Bench-x" does not.
    if (model == clientName_)
        return true;
    // JACK renames clients of the same name "Name-01", "Name-02", ...
    if (!model.startsWith(clientName_ + QLatin1Char('-')))
        return false;
    const QString rest = model.mid(clientName_.size() + 1);
    bool digits = false;
    rest.toInt(&digits);
    return digits;
}

template <class Port>
static QList<MidiEndpoint> listPorts(Port& port, const QString& key,
                                     const std::function<bool(const QString&)>& own)
{
    QList<MidiEndpoint> out;
    // An exception partway through keeps the endpoints gathered so far.
    try {
        const unsigned n = port.getPortCount();
        for (unsigned i = 0; i < n; ++i) {
            const std::string full = port.getPortName(i);
            if (full.empty())
                continue; // gone between counting and naming
            const QString fullName = QString::fromStdString(full);
            const RtMidiPortName parts = splitRtMidiPortName(key, fullName);
            // Skips our own ports, such as those each connection opens under the client name, so
            // the program never lists itself.
            if (own(parts.model))
                continue;
            // The id keeps the full name behind its API key, as in "alsa:Synth:Synth MIDI 1 24:0",
            // which apiFor splits at the first colon; the device stays unknown.
            out << MidiEndpoint{key + QLatin1Char(':') + fullName, parts.model, parts.name, {}};
        }
    } catch (const RtMidiError& e) {
        qCDebug(lcMidi) << "listing ports failed:" << e.what();
    }
    return out;
}

QList<MidiEndpoint> RtMidiClient::sources()
{
    QList<MidiEndpoint> out;
    const auto own = [this](const QString& m) { return isOwnPort(m); };
    // ALSA endpoints come first, then JACK's.
    for (const auto& a : apis_)
        out << listPorts(*a->listIn, a->key, own);
    if (jack_)
        out << jack_->sources();
    return out;
}

QList<MidiEndpoint> RtMidiClient::destinations()
{
    QList<MidiEndpoint> out;
    const auto own = [this](const QString& m) { return isOwnPort(m); };
    for (const auto& a : apis_)
        out << listPorts(*a->listOut, a->key, own);
    if (jack_)
        out << jack_->destinations();
    return out;
}

RtMidiClient::Api* RtMidiClient::apiFor(const QString& endpointId, QString* portName)
{
    const int colon = endpointId.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return nullptr;
    const QString key = endpointId.left(colon);
    *portName = endpointId.mid(colon + 1);
    for (const auto& a : apis_)
        if (a->key == key)
            return a.get();
    return nullptr;
}

int RtMidiClient::connectSource(const MidiEndpoint& source)
{
    if (!inputPort_)
        return MidiError::NoPort;
    if (isJack(source))
        return jack_->connectSource(source);
    // An already connected source needs nothing more.
    if (connections_.count(source.id))
        return MidiError::None;
    QString fullName;
    Api* api = apiFor(source.id, &fullName);
    if (!api)
        return MidiError::PortGone;
    try {
        auto c = std::make_unique<Connection>();
        c->owner = this;
        // Any early return below destroys c, closing whatever it had opened.
        c->in = std::make_unique<RtMidiIn>(api->api, clientName_.toStdString());
        c->in->setErrorCallback(onRtMidiError, &c->errors);
        // The arguments are sysex, timing and active sensing: timing and active sensing stay
        // filtered out.
        c->in->ignoreTypes(false, true, true); // keep SysEx
        // The callback is set before the port opens, so no early packet is missed.
        c->in->setCallback(&Connection::onInput, c.get());
        const int index = findPort(*c->in, fullName.toStdString());
        if (index < 0)
            return MidiError::PortGone;
        c->in->openPort(unsigned(index), inputPortName_.toStdString());
        if (c->errors.failed || !c->in->isPortOpen())
            return MidiError::PortGone;
        // Only a fully opened input is kept.
        connections_[source.id] = std::move(c);
    } catch (const RtMidiError& e) {
        qCDebug(lcMidi) << "connect failed:" << e.what();
        return MidiError::PortGone;
    }
    return MidiError::None;
}

int RtMidiClient::disconnectSource(const MidiEndpoint& source)
{
    if (!inputPort_)
        return MidiError::NoPort;
    if (isJack(source))
        return jack_->disconnectSource(source);
    // Erasing destroys the input object, which closes its port; an unknown id is a no-op that
    // still succeeds.
    connections_.erase(source.id);
    return MidiError::None;
}

void RtMidiClient::post(std::vector<uint8_t> bytes)
{
    // Called on RtMidi's thread; the packet is handed over on ours.
    QMetaObject::invokeMethod(
        this, [this, b = std::move(bytes)] { Q_EMIT packetReceived(b); }, Qt::QueuedConnection);
}

RtMidiClient::Sender* RtMidiClient::senderFor(const MidiEndpoint& destination, int* error)
{
    auto it = senders_.find(destination.id);
    // Senders are cached by destination id; a failed open is not cached, so the next send tries
    // again.
    if (it != senders_.end())
        return it->second.get();
    QString fullName;
    Api* api = apiFor(destination.id, &fullName);
    if (!api) {
        *error = MidiError::PortGone;
        return nullptr;
    }
    try {
        auto s = std::make_unique<Sender>(api->api, clientName_);
        if (!s->open(fullName.toStdString(), outputPortName_)) {
            *error = MidiError::PortGone;
            return nullptr;
        }
        return (senders_[destination.id] = std::move(s)).get();
    } catch (const RtMidiError& e) {
        qCDebug(lcMidi) << "output failed:" << e.what();
        *error = MidiError::SendFailed;
        return nullptr;
    }
}

int RtMidiClient::sendShort(const MidiEndpoint& destination, std::span<const uint8_t> bytes)
{
    if (!outputPort_)
        return MidiError::NoPort;
    if (destination.isNull() || bytes.empty())
        return MidiError::NoDestination;
    // The first byte must be a status byte other than F0, which only sendSysex takes: {B0 07 64}
    // passes, while {07 64} and {F0 .. F7} give BadData.
    if (!(bytes[0] & 0x80) || bytes[0] == 0xF0)
        return MidiError::BadData;
    for (size_t i = 1; i < bytes.size(); ++i)
        if (bytes[i] & 0x80)
            return MidiError::BadData;
    // Validation comes before routing, so JACK and ALSA destinations get the same checks.
    if (isJack(destination))
        return jack_->sendShort(destination, bytes);
    int error = MidiError::None;
    Sender* s = senderFor(destination, &error);
    if (!s)
        return error;
    s->enqueue(std::vector<uint8_t>(bytes.begin(), bytes.end()), nullptr);
    // Success here means queued; a failure on the sender's thread is only logged.
    return MidiError::None;
}

void RtMidiClient::sendSysex(const std::shared_ptr<SysexSendRequest>& request)
{
    // Unlike sendShort, a missing destination or missing data is refused before the port check.
    if (request->destination().isNull() || request->data().empty())
        return request->refuse(MidiError::NoDestination);
    if (!outputPort_)
        return request->refuse(MidiError::NoPort);
    if (!isWellFormedSysex(request->data()))
        return request->refuse(MidiError::BadData);
    if (isJack(request->destination()))
        return jack_->sendSysex(request);
    int error = MidiError::None;
    Sender* s = senderFor(request->destination(), &error);
    if (!s)
        return request->refuse(error);
    // The request completes on the sender's thread once sendMessage returns or throws.
    s->enqueue(request->data(), request);
}

} // namespace tb
