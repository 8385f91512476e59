#pragma once
// The byte sink that drawing entities write their DXF groups into, and the
// group writers. A group is two lines, each ended by CR LF: the code as a
// decimal integer, then the value. Texts are UTF-8 inside the program and go
// out in the windows-1250 code page of the drawing file.
//
// A sink that keeps its bytes in its own memory (ChunkSink) lends the group
// writers room to format into: a group then costs one bounds check and the
// stores of its characters. Other sinks take every group through write().
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zen {

struct Point3D;

// An entity whose first groups a sink wrote from their values: the groups of
// its name and layer (`head`, as in the text), of its colour unless it is 256
// (by layer), and of one or two points, each code with its x, code + 10 with
// y and code + 20 with z. A reader of the text may take these values instead
// of reading the groups back: each real of the text is the value here in the
// shortest form of up to 15 significant digits.
struct WrittenEntity {
  char* room_at;  // while it waits to be written: the room kept for it
  const char* head;
  std::uint32_t head_size;
  std::uint32_t room;
  std::int32_t colour;
  std::uint8_t count;
  std::uint8_t codes[2];
  double xyz[6];
  // Once written: where its group 0 begins in the piece, and the bytes of
  // the groups above.
  std::uint32_t at = 0;
  std::uint32_t size = 0;
  // The entity's name and raw layer, from the head.
  std::string_view name() const;
  std::string_view layer() const;
};

// A point and the code of its x group.
struct CodedPoint {
  int code;
  const Point3D& point;
};

class ByteSink {
public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;

  // A place for up to `n` bytes (n > 0) written in place, or null when the
  // sink takes bytes only through write(). What is written there counts once
  // commit() is handed its end; nothing else may be written in between.
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(limit_ - next_) >= n) return next_;
    return make_room(n);
  }
  void commit(char* end) { next_ = end; }

  // A real left to be formatted later: the room kept for it and its value.
  struct DeferredReal {
    char* at;
    double value;
  };
  // Where the group writers note the reals they leave for later, null while
  // the sink takes every real formatted (see ChunkSink::defer_reals).
  std::vector<DeferredReal>* deferred() const { return deferred_; }

  // Takes an entity of write_entity_points() whole, to be written later in
  // room kept for it now, or answers false: it is then written at once. Asked
  // only while deferred() is not null.
  virtual bool defer_entity(std::string_view, std::string_view, std::int32_t, std::span<const CodedPoint>) {
    return false;
  }

protected:
  // room() when the place lent so far is too small: a sink that lends room
  // points next_ and limit_ at a new place of at least n bytes and gives next_.
  virtual char* make_room(std::size_t) { return nullptr; }
  char* next_ = nullptr;
  char* limit_ = nullptr;
  std::vector<DeferredReal>* deferred_ = nullptr;
};

// Told of a text's pieces as each is finished, so that a reader can take
// them while the rest is still being written.
class PieceListener {
public:
  virtual ~PieceListener() = default;
  // Piece `index` (counted from 0) holds its final bytes, which stay where
  // they are until the sink goes; `last` says the text ends with it.
  // `written` are the entities of the piece whose first groups the sink
  // wrote from their values (see WrittenEntity), in order; they too stay
  // until the sink goes. Called once for each piece, on any thread and in
  // any order.
  virtual void piece(std::size_t index, std::string_view bytes, bool last,
                     std::span<const WrittenEntity> written) = 0;
};

// Takes a drawing file while it is written: the header and the tables as
// soon as they are, then each piece of the entities as it is finished (see
// PieceListener). The arc blocks and the library blocks come only with the
// whole file, since the arcs are known once every entity is written.
class DrawingListener : public PieceListener {
public:
  // The file's first bytes, through the line "BLOCKS" (what the file's
  // text begins with), written before any entity.
  virtual void head_written(std::string_view head) = 0;
};

// Collects everything written, in order.
class StringSink : public ByteSink {
public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

private:
  std::string bytes_;
};

// Bytes kept in pieces (a megabyte each unless told): a growing text is never
// copied. The pieces of the standard and the part size are kept for the
// process when the sink goes, so text after text works in memory that is
// already there. A write or a room that does not fit in the rest of a piece
// starts the next one.
class ChunkSink final : public ByteSink {
public:
  static constexpr std::size_t standard_piece = std::size_t{1} << 20;
  // The pieces of a part written apart (see append()), kept likewise: a
  // smaller part leaves less of its last piece unused.
  static constexpr std::size_t part_piece = std::size_t{1} << 18;

  // Pieces of the part size are kept by `lane`: a sink takes first those a
  // sink of its lane left, last first, so that the part drawn as the same
  // one drawing after drawing takes the same pieces again, and each piece's
  // lists serve the same part of the drawing (they would otherwise grow, edit
  // after edit, to the largest any part ever had).
  explicit ChunkSink(std::size_t piece = standard_piece, std::size_t lane = 0);
  ChunkSink(ChunkSink&& other) noexcept;
  ChunkSink& operator=(ChunkSink&&) = delete;
  ~ChunkSink() override;

  void write(std::string_view bytes) override;
  // The pieces written, in order.
  std::vector<std::string_view> chunks() const;

  // From now on a real that is not a whole number takes room for its longest
  // form and is formatted on the pool's threads, each piece as soon as the
  // next one is begun, while the drawing goes on; finish_deferred() formats
  // the rest. So does an entity of write_entity_points() of one or two
  // points: it is noted whole and all its groups are written there. A large
  // drawing's formatting is then not done on the thread that draws.
  void defer_reals();
  // As defer_reals(), but nothing goes to the pool: finish_deferred()
  // formats every piece on the thread that calls it. For a sink filled on
  // one of the pool's own threads, which must not wait for the pool.
  void defer_reals_here();
  // Formats every deferred real into its place and closes the gaps, so the
  // pieces hold exactly the bytes written without deferring; reals are then
  // formatted at once again. Only memory can run out on the way (bad_alloc).
  void finish_deferred();

  // Pieces finished from now on are handed to `listener` (none: to nobody),
  // which must outlive the sink. The piece being written is handed over by
  // close_pieces(), after which nothing more may be written.
  void set_listener(PieceListener* listener) { listener_ = listener; }
  void close_pieces();

  bool defer_entity(std::string_view name, std::string_view layer, std::int32_t colour,
                    std::span<const CodedPoint> points) override;

  // Takes the pieces of `part`, written apart and finished (finish_deferred()
  // done, no listener), after those written so far, with what they refer
  // to; each goes to the listener as it is taken. What is written next
  // begins a piece of its own. `part` is left empty.
  void append(ChunkSink&& part);

private:
  // An entity left to be written later: the room kept for it, its first
  // groups as they are written (the name's and the layer's, made once for
  // each pair), its colour and its points; where it was written once it is.
  using DeferredEntity = WrittenEntity;
  struct Chunk {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::vector<DeferredReal> reals;  // the deferred reals that lie in it, kept with its memory
    std::vector<DeferredEntity> entities;  // likewise its deferred entities, kept once written
    bool written = false;             // its deferred reals and entities are written
    std::future<void> formatting;     // its reals and entities being formatted on the pool
    bool failed = false;              // formatting it ran out of memory
    std::size_t lane = 0;             // the lane of the sink that took it (see the constructor)
  };
  char* make_room(std::size_t n) override;
  // Formats the deferred reals and entities of a piece in place.
  static void wypelnij_kawalek(Chunk& c);
  // The entities of a piece written from their values, once they are.
  static std::span<const WrittenEntity> written_of(const Chunk& c);
  // The first groups of an entity of that name on that layer, null when the
  // name or the layer is not ASCII (written at once).
  const std::string* head_of(std::string_view name, std::string_view layer);
  struct LatelyFound;
  // head_of() for a name and layer not among those found lately: found or
  // made, and kept in `lately`.
  const std::string* head_found(std::string_view name, std::string_view layer, LatelyFound& lately);
  // Waits for the pieces being formatted on the pool.
  void czekaj_na_formatowanie();
  // The last piece is whole: its size is set and it goes on its way (to the
  // pool to be formatted, or to the listener).
  void zamknij_ostatni();
  struct Wolne;
  // The whole pieces of the sinks gone.
  static Wolne& wolne();

  std::size_t piece_;
  std::size_t lane_;
  bool deferring_ = false;
  bool here_ = false;       // deferred reals formatted by finish_deferred() alone
  bool last_taken_ = false; // the last piece came whole from append(): the next write begins another
  PieceListener* listener_ = nullptr;
  // A deque: a piece being formatted on the pool stays where it is while
  // more are begun.
  std::deque<Chunk> chunks_;
  // The heads of deferred entities, kept in place while the sink lives: the
  // pool reads them. Looked up by name and layer, through a few heads found
  // lately: an entity mostly takes one of them.
  std::deque<std::string> heads_;
  // The heads of the pieces taken by append(), in place likewise (taking
  // more never moves those taken).
  std::deque<std::deque<std::string>> heads_taken_;
  std::unordered_map<std::string, const std::string*> head_index_;
  std::string key_;
  struct LatelyFound {
    std::string name, layer;
    const std::string* head = nullptr;
    bool filled = false;
  };
  std::array<LatelyFound, 16> lately_{};
};

// A text in the drawing file's windows-1250: a character the code page lacks
// is written as the escape "\\U+XXXX" of its UTF-16 units, which CAD programs
// and the drawing reader turn back into the character.
std::string dxf_ansi_text(std::string_view utf8);
void write_text_group(ByteSink& sink, int code, std::string_view utf8);
void write_int_group(ByteSink& sink, int code, std::int64_t value);
// Reals in the shortest general form with up to 15 significant digits and ".".
void write_real_group(ByteSink& sink, int code, double value);
// Three groups: code with x, code + 10 with y, code + 20 with z.
void write_point_groups(ByteSink& sink, int code, const Point3D& p);

// The groups most entities of a drawing are: the type name (0), the layer
// (8), the colour (62) unless it is 256 (by layer), then each point's three
// groups; the same bytes as those groups written one by one, put in the
// sink's room at once when it lends some.
void write_entity_points(ByteSink& sink, std::string_view name, std::string_view layer, std::int32_t colour,
                         std::span<const CodedPoint> points);
// The groups of a text after its head and insertion point: the height (40),
// the rotation (50), the text (1), the width factor (41), and with an
// alignment other than 0 the alignment point (11) and the alignment (72);
// the same bytes as those groups written one by one.
void write_text_groups(ByteSink& sink, double height, std::int32_t rotation, std::string_view utf8, double width,
                       std::int32_t alignment, const Point3D& align_point);

// The fixed-width scientific form of 23 characters: a space or minus sign, one
// digit, ".", 14 digits, "E", the exponent's sign and four exponent digits
// (" 1.50000000000000E+0000"). Not-a-number and the infinities give "NAN",
// "INF" and "-INF".
std::string fixed_scientific_text(double value);

}  // namespace zen
