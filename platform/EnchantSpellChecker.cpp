#include "EnchantSpellChecker.h"

#include "EnchantDictionaries.h"

#include <enchant.h>

#include <QHash>

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// One broker and the dictionaries it has loaded. Enchant is not safe across
// threads that share a broker, so each thread that asks uses a set of its own.
class DictionarySet {
public:
    DictionarySet() : broker_(enchant_broker_init()) {}
    ~DictionarySet()
    {
        if (!broker_)
            return;
        for (EnchantDict* dict : std::as_const(dicts_))
            enchant_broker_free_dict(broker_, dict);
        enchant_broker_free(broker_);
    }
    DictionarySet(const DictionarySet&) = delete;
    DictionarySet& operator=(const DictionarySet&) = delete;

    EnchantBroker* broker() const { return broker_; }

    // Loads the dictionary for `tag` on first use and keeps it.
    QStringList suggest(const QString& tag, const QString& word)
    {
        QStringList guesses;
        EnchantDict* dict = dictionary(tag);
        const QByteArray utf8 = word.toUtf8();
        // Enchant refuses (with a critical warning) text holding a NUL; no word does.
        if (!dict || utf8.isEmpty() || utf8.contains('\0'))
            return guesses;
        size_t count = 0;
        char** list = enchant_dict_suggest(dict, utf8.constData(), utf8.size(), &count);
        if (!list)
            return guesses;
        guesses.reserve(qsizetype(count));
        for (size_t i = 0; i < count; ++i)
            guesses << QString::fromUtf8(list[i]);
        enchant_dict_free_string_list(dict, list);
        return guesses;
    }

private:
    EnchantDict* dictionary(const QString& tag)
    {
        auto found = dicts_.constFind(tag);
        if (found != dicts_.constEnd())
            return *found;
        EnchantDict* dict = broker_ ? enchant_broker_request_dict(broker_, tag.toUtf8().constData()) : nullptr;
        dicts_.insert(tag, dict);
        return dict;
    }

    EnchantBroker* broker_;
    QHash<QString, EnchantDict*> dicts_;
};

// A thread of its own, with its own broker, that answers lookups in one
// dictionary; used to ask several languages at once.
class DictionaryWorker {
public:
    explicit DictionaryWorker(QString tag) : tag_(std::move(tag)), thread_([this] { run(); }) {}
    ~DictionaryWorker()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    std::future<QStringList> suggest(const QString& word)
    {
        std::packaged_task<QStringList(DictionarySet&)> task(
            [tag = tag_, word](DictionarySet& set) { return set.suggest(tag, word); });
        auto result = task.get_future();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }

private:
    void run()
    {
        DictionarySet set;
        for (;;) {
            std::packaged_task<QStringList(DictionarySet&)> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty())
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job(set);
        }
    }

    QString tag_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<QStringList(DictionarySet&)>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

class EnchantSpellChecker : public SpellChecker {
public:
    EnchantSpellChecker(std::unique_ptr<DictionarySet> gui, DictionaryCatalog catalog)
        : gui_(std::move(gui))
        , catalog_(std::move(catalog))
        , language_(catalog_.startLanguage())
    {
    }

    QString language() const override { return language_; }

    bool setLanguage(const QString& code) override
    {
        if (code == QLatin1String(kMultilingual) ? catalog_.isEmpty() : catalog_.resolve(code).isEmpty())
            return false;
        language_ = code;
        return true;
    }

    QStringList guessesForWord(const QString& word) override
    {
        if (language_ == QLatin1String(kMultilingual))
            return multilingualGuesses(word);
        const QString tag = catalog_.resolve(language_);
        return tag.isEmpty() ? QStringList() : gui_->suggest(tag, word);
    }

private:
    // Every installed language at once, merged in the user's order of
    // preference without repeats.
    QStringList multilingualGuesses(const QString& word)
    {
        const QStringList tags = catalog_.preferredTags();
        std::vector<std::future<QStringList>> pending;
        pending.reserve(size_t(tags.size()));
        for (const QString& tag : tags) {
            auto& worker = workers_[tag];
            if (!worker)
                worker = std::make_unique<DictionaryWorker>(tag);
            pending.push_back(worker->suggest(word));
        }
        QStringList merged;
        for (auto& result : pending) {
            for (const QString& guess : result.get()) {
                if (!merged.contains(guess))
                    merged << guess;
            }
        }
        return merged;
    }

    std::unique_ptr<DictionarySet> gui_;
    DictionaryCatalog catalog_;
    QString language_;
    std::map<QString, std::unique_ptr<DictionaryWorker>> workers_;
};

} // namespace

std::unique_ptr<SpellChecker> createEnchantSpellChecker()
{
    auto gui = std::make_unique<DictionarySet>();
    if (!gui->broker())
        return nullptr;
    QStringList tags;
    enchant_broker_list_dicts(
        gui->broker(),
        [](const char* tag, const char*, const char*, const char*, void* data) {
            static_cast<QStringList*>(data)->append(QString::fromUtf8(tag));
        },
        &tags);
    return std::make_unique<EnchantSpellChecker>(std::move(gui), DictionaryCatalog(tags, UserLanguages::fromEnvironment()));
}

} // namespace platform
