"""Generator of the typed entity API from the component table (Schema/components.json)."""
